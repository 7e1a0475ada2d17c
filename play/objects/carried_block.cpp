// The carried block's move of one tile, and the obstacles and field bounds that undo it in its
// first frame, so that it either moves a whole tile or not at all.
#include "play/objects/carried_block.h"

#include "play/object_draw.h"
#include "play/stage_factory.h"

namespace {

// What a carried block cannot enter: sea, wall, hole, spike, spring, hammer head, heroine, solid star
// block, push blocks that are resting, sliding or just pushed (a rebounding one is let through),
// another carried block, doppelgangers.
bool stopsCarriedBlock(int32_t type) {
    switch (type) {
        case TYPE_SEA:
        case TYPE_WALL:
        case TYPE_HOLE:
        case TYPE_SPIKE:
        case TYPE_SPRING:
        case TYPE_HAMMER_HEAD:
        case TYPE_HEROINE:
        case TYPE_STAR_BLOCK:
        case TYPE_PUSH_BLOCK:
        case TYPE_CARRIED_BLOCK:
        case TYPE_DOPPEL_COPY:
        case TYPE_DOPPEL_MIRROR:
        case TYPE_PUSH_BLOCK_PUSHED:
            return true;
        default:
            return false;
    }
}

const bool g_registered = registerStageCodes(108, 108, [](int32_t, int32_t x, int32_t y) {
    placeObject(new cObject_OnePushBlock, x, y, TYPE_CARRIED_BLOCK, 0);
});

}  // namespace

void cObject_OnePushBlock::Update() {
    bool moving = true;
    switch (state) {
        case DIR_DOWN:
            y += CARRIED_BLOCK_SPEED;
            break;
        case DIR_LEFT:
            x -= CARRIED_BLOCK_SPEED;
            break;
        case DIR_RIGHT:
            x += CARRIED_BLOCK_SPEED;
            break;
        case DIR_UP:
            y -= CARRIED_BLOCK_SPEED;
            break;
        default:
            moving = false;
            break;
    }
    if (moving && ++stepFrames == CARRIED_BLOCK_STEP_FRAMES) {
        state = 0;
        stepFrames = 0;
    }
    rect = {x, y, x + TILE, y + TILE};
}

void cObject_OnePushBlock::stop() {
    stepFrames = 0;
    state = 0;
    x = prevX;
    y = prevY;
}

void cObject_OnePushBlock::Interact() {
    scanOthers([this](cObjectBase& other) {
        if (stopsCarriedBlock(other.type) && rectOverlaps(rect, other.rect)) stop();
        if (x < 0 || x > FIELD_WIDTH - TILE || y < 0 || y > FIELD_HEIGHT - TILE) stop();
    });
    // Whoever looks at the block later in this pass sees it where it was drawn.
    rect = {prevX, prevY, prevX + TILE, prevY + TILE};
}

void cObject_OnePushBlock::Draw() { queueTileCell(SPRITE_OBJECTCHIP, 160, 0, prevX, prevY); }
