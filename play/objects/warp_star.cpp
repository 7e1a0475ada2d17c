// Warps teleport the heroine, doppelgangers and sliding push blocks between the two tiles of one
// type; star blocks settle or vanish; stars spin. The star spins as it is drawn, so also while
// play is paused.
#include "play/objects/warp_star.h"

#include "play/object_draw.h"
#include "play/objects/star_block_maker.h"
#include "play/play_state.h"
#include "play/stage_factory.h"

namespace {
bool isWarpMover(int32_t type) {
    return type == TYPE_HEROINE || type == TYPE_PUSH_BLOCK || type == TYPE_DOPPEL_COPY ||
           type == TYPE_DOPPEL_MIRROR;
}

ObjectRect squareAt(int32_t x, int32_t y) { return {x, y, x + TILE, y + TILE}; }
}  // namespace

void cObject_Warp::Interact() {
    scanOthers([this](cObjectBase& o) {
        if (o.type == type) {
            partnerX = o.prevX;
            partnerY = o.prevY;
        }
        if (!isWarpMover(o.type)) return;

        // Armed while the mover is partly on the warp; standing still on it changes nothing.
        const bool samePlace = o.prevX == prevX && o.prevY == prevY;
        if (!rectOverlaps(squareAt(o.prevX, o.prevY), squareAt(prevX, prevY))) {
            state = 0;
        } else if (!samePlace) {
            state = 1;
        }
        // Whatever stands on the partner may not be sent back there, nor block it.
        if (o.prevX == partnerX && o.prevY == partnerY) {
            returnLatch = 1;
            state = 0;
        }
        if (rectCoversExactly(o.rect, rect) && state == 1 && returnLatch == 0) {
            o.prevX = prevX;
            o.prevY = prevY;
            o.x = partnerX;
            o.y = partnerY;
            state = 0;
            playSe(SE_WARP);
        }
    });
    returnLatch = 0;
}

void cObject_Warp::Draw() {
    queueTileCell(SPRITE_MAPCHIP, (type - TYPE_WARP_FIRST) * TILE, 160, prevX, prevY);
}

constexpr int32_t SETTLE_MEETINGS = 2;  // settles on the meeting after this many

void cObject_StarPall::Interact() {
    scanOthers([this](cObjectBase& o) {
        // A new block survives only on bare floor that nothing else overlaps.
        if (type != TYPE_STAR_BLOCK && o.type != TYPE_FLOOR && rectOverlaps(o.rect, rect)) removed = 1;
        if (o.type == TYPE_HEROINE) ++settleCount;
        if (settleCount > SETTLE_MEETINGS) {
            type = TYPE_STAR_BLOCK;
            settleCount = 0;
        }
        if (prevX < 0 || prevX >= FIELD_WIDTH || prevY < 0 || prevY >= FIELD_HEIGHT) removed = 1;
    });
}

void cObject_StarPall::Draw() { queueTileCell(SPRITE_OBJECTCHIP, 40, 0, prevX, prevY); }

void cObject_GetItem::Draw() {
    if (++animCounter == 48) animCounter = 1;
    const int32_t frame = animCounter / 8;  // 0 shows for 7 draws, 1..5 for 8 each
    queueTileCell(SPRITE_OBJECTCHIP, (frame + 5) * TILE, 0, prevX, prevY);
}

namespace {
void makeWarp(int32_t code, int32_t x, int32_t y) { placeObject(new cObject_Warp, x, y, code, 0); }

void makeStarBlock(int32_t, int32_t x, int32_t y) {
    auto* block = new cObject_StarPall;
    placeObject(block, x, y, TYPE_STAR_BLOCK, block->state);
}

void makeStar(int32_t, int32_t x, int32_t y) {
    auto* star = new cObject_GetItem;
    placeObject(star, x, y, TYPE_STAR, star->state);
    g_playState.starsLeft += 1;
}

[[maybe_unused]] const bool registered = registerStageCodes(TYPE_WARP_FIRST, TYPE_WARP_LAST, makeWarp) &&
                                         registerStageCodes(101, 101, makeStarBlock) &&
                                         registerStageCodes(103, 103, makeStar);
}  // namespace

cObjectBase* newStarBlock() { return new cObject_StarPall; }
