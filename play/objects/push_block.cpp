// The push block's frame: slide in Update, meet everything in list order in Interact, count the
// frames it has moved in SavePosition (a just-pushed block turns ordinary after its first slide).
#include "play/objects/push_block.h"

#include "play/object_draw.h"
#include "play/play_state.h"
#include "play/stage_factory.h"

namespace {

bool isSliding(int32_t d) { return d == DIR_DOWN || d == DIR_LEFT || d == DIR_RIGHT || d == DIR_UP; }
bool isVertical(int32_t d) { return d == DIR_DOWN || d == DIR_UP; }

// A block moving d into a resting head sets it off on the three-quarter swing that brings it down
// beside the block: rows of (block direction, head's resting state, swing).
struct HammerStart {
    int32_t d, headRest, swing;
};
constexpr HammerStart HAMMER_STARTS[] = {
    {DIR_RIGHT, DIR_DOWN, 224}, {DIR_LEFT, DIR_DOWN, 226}, {DIR_RIGHT, DIR_UP, 884},
    {DIR_LEFT, DIR_UP, 886},    {DIR_DOWN, DIR_LEFT, 448}, {DIR_UP, DIR_LEFT, 442},
    {DIR_DOWN, DIR_RIGHT, 668}, {DIR_UP, DIR_RIGHT, 662},
};

// The types a block reacts to; a stage is mostly floor, so the scan tests this before anything else.
constexpr bool mayReactTo(int32_t type) {
    switch (type) {
        case TYPE_SEA:
        case TYPE_WALL:
        case TYPE_SPIKE:
        case TYPE_SPRING:
        case TYPE_ARROW_DOWN:
        case TYPE_ARROW_LEFT:
        case TYPE_ARROW_RIGHT:
        case TYPE_ARROW_UP:
        case TYPE_COLOR_BLOCK_FIRST:
        case TYPE_COLOR_BLOCK_FIRST + 2:
        case TYPE_COLOR_BLOCK_FIRST + 4:
        case TYPE_COLOR_BLOCK_LAST:
        case TYPE_HAMMER_HEAD:
        case TYPE_HEROINE:
        case TYPE_STAR_BLOCK:
        case TYPE_PUSH_BLOCK:
        case TYPE_CARRIED_BLOCK:
        case TYPE_DOPPEL_COPY:
        case TYPE_DOPPEL_MIRROR:
            return true;
        default:
            return false;
    }
}

// The field test: a block whose last position lies this far out is gone for good.
bool farOutside(const cObjectBase& o) {
    return o.prevX < -50 || o.prevX > 600 || o.prevY < -50 || o.prevY > 500;
}

const bool g_registered = registerStageCodes(102, 102, [](int32_t, int32_t x, int32_t y) {
    placeObject(new cObject_PushBlock, x, y, TYPE_PUSH_BLOCK, 0);
});

}  // namespace

void cObject_PushBlock::Update() {
    switch (state) {
        case DIR_DOWN:
        case DIR_LEFT:
        case DIR_RIGHT:
        case DIR_UP:
            moveInDirection(*this, state, PUSH_BLOCK_SPEED);
            bounceWait = 0;
            break;
        case DIR_DOWN + 10:
        case DIR_LEFT + 10:
        case DIR_RIGHT + 10:
        case DIR_UP + 10:
            if (++bounceWait == PUSH_BLOCK_BOUNCE_FRAMES) {
                state -= 10;
                bounceWait = 0;
                movingFrames = 0;
                type = TYPE_PUSH_BLOCK_REBOUND;
            }
            break;
        default:
            break;
    }
    snapRect();
}

void cObject_PushBlock::SavePosition() {
    prevX = x;
    prevY = y;
    if (state > 1) ++movingFrames;
    if (movingFrames > 1) type = TYPE_PUSH_BLOCK;
}

void cObject_PushBlock::Interact() {
    scanOthers([this](cObjectBase& other) {
        // Read afresh for each object: once a reaction has stopped the block, the rest of the scan
        // does nothing.
        const int32_t d = state;
        if (d <= 0) return;
        if (mayReactTo(other.type)) reactTo(other, d);
        if (farOutside(*this)) removed = 1;
    });
}

void cObject_PushBlock::reactTo(cObjectBase& other, int32_t d) {
    switch (other.type) {
        case TYPE_SEA:
            if (rectCoversExactly(rect, other.rect)) fillSea(other);
            break;
        case TYPE_WALL:
        case TYPE_STAR_BLOCK:
        case TYPE_CARRIED_BLOCK:
            if (rectOverlaps(rect, other.rect)) CancelMove();
            break;
        case TYPE_SPIKE:
            if (rectOverlaps(rect, other.rect)) {
                playSe(SE_CRASH);
                removed = 1;
            }
            break;
        case TYPE_SPRING:
            meetSpring(other, d);
            break;
        case TYPE_ARROW_DOWN:
        case TYPE_ARROW_LEFT:
        case TYPE_ARROW_RIGHT:
        case TYPE_ARROW_UP:
            // A block just pushed off an arrow must be able to leave it.
            if (type != TYPE_PUSH_BLOCK_PUSHED && rectCoversExactly(rect, other.rect)) {
                static constexpr int32_t ARROW_DIRECTIONS[] = {DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP};
                state = ARROW_DIRECTIONS[other.type - TYPE_ARROW_DOWN];
            }
            break;
        case TYPE_COLOR_BLOCK_FIRST:
        case TYPE_COLOR_BLOCK_FIRST + 2:
        case TYPE_COLOR_BLOCK_FIRST + 4:
        case TYPE_COLOR_BLOCK_LAST:
            if (other.state == 1 && rectOverlaps(rect, other.rect)) CancelMove();
            break;
        case TYPE_HAMMER_HEAD:
            meetHammerHead(other, d);
            break;
        case TYPE_HEROINE:
            // While she touches it the block stays just pushed: it cannot run her over.
            if (rectTouches(rect, other.rect)) movingFrames = 0;
            if (d < 10 && type != TYPE_PUSH_BLOCK_PUSHED && rectOverlaps(rect, other.rect)) {
                other.state = 100;
                other.type = TYPE_HEROINE_DONE;
                playSe(SE_GAMEOVER);
            }
            break;
        case TYPE_PUSH_BLOCK:
            if (rectOverlaps(rect, other.rect)) meetPushBlock(other, d);
            break;
        case TYPE_DOPPEL_COPY:
        case TYPE_DOPPEL_MIRROR:
            if (d != PUSH_BLOCK_STRUCK && type != TYPE_PUSH_BLOCK_PUSHED && rectOverlaps(rect, other.rect)) {
                removed = 1;
                other.removed = 1;
                playSe(SE_HIT);
            }
            break;
        default:
            break;
    }
}

void cObject_PushBlock::fillSea(cObjectBase& sea) {
    removed = 1;
    playSe(SE_FLOORMAKE);
    sea.removed = 1;
    createObjectsForCode(TYPE_FLOOR, rect.left, rect.top);
}

void cObject_PushBlock::meetSpring(cObjectBase& spring, int32_t d) {
    if (!rectOverlaps(rect, spring.rect)) return;
    const int32_t facing = spring.state >= 10 ? spring.state - 10 : spring.state;
    // The face is met by moving against the way the spring faces.
    const bool intoFace = (facing == DIR_DOWN && d == DIR_UP) || (facing == DIR_LEFT && d == DIR_RIGHT) ||
                          (facing == DIR_RIGHT && d == DIR_LEFT) || (facing == DIR_UP && d == DIR_DOWN);
    if (!intoFace) {
        CancelMove();
        return;
    }
    if (isVertical(d)) {
        y = prevY;
    } else {
        x = prevX;
    }
    snapRect();
    state = facing + 10;
    spring.state = facing + 10;
    movingFrames = 0;
}

void cObject_PushBlock::meetPushBlock(cObjectBase& other, int32_t d) {
    if (isSliding(d)) {
        state = 0;
        movingFrames = 0;
        other.state = d;
        // Stop right behind the block that was hit.
        if (d == DIR_DOWN && other.prevY > prevY) y = other.prevY - TILE;
        if (d == DIR_UP && other.prevY < prevY) y = other.prevY + TILE;
        if (d == DIR_RIGHT && other.prevX > prevX) x = other.prevX - TILE;
        if (d == DIR_LEFT && other.prevX < prevX) x = other.prevX + TILE;
        // A block still fresh from a push or a bounce carries on with the one it hit.
        if (type == TYPE_PUSH_BLOCK_PUSHED || type == TYPE_PUSH_BLOCK_REBOUND) {
            state = d;
            other.type = type;
            if (type == TYPE_PUSH_BLOCK_REBOUND) movingFrames = 2;
        }
        if (isVertical(d)) {
            other.x = prevX;
        } else {
            other.y = prevY;
        }
    }
    snapRect();
}

void cObject_PushBlock::meetHammerHead(cObjectBase& head, int32_t d) {
    if (rectOverlaps(rect, head.rect)) {
        x = prevX;
        y = prevY;
        movingFrames = 0;
        // Pushed straight into the head: the block is gone, but the swing still starts.
        if (type == TYPE_PUSH_BLOCK_PUSHED) removed = 1;
        int32_t next = 0;
        for (const HammerStart& row : HAMMER_STARTS) {
            if (row.d == d && row.headRest == head.state) {
                head.state = row.swing;
                next = PUSH_BLOCK_STRUCK;
                playSe(SE_TONKACHIMOVE);
                break;
            }
        }
        state = next;
        snapRect();
    }
    // The head coming down beside the block knocks it away from the pivot's row or column.
    const bool sameColumn = rect.left == head.rect.left && rect.right == head.rect.right;
    const bool sameRow = rect.top == head.rect.top && rect.bottom == head.rect.bottom;
    switch (head.state) {
        case 224:
        case 226:
            if (sameColumn && prevY == head.rect.bottom) state = DIR_DOWN;
            break;
        case 884:
        case 886:
            if (sameColumn && prevY + TILE == head.rect.top) state = DIR_UP;
            break;
        case 662:
        case 668:
            if (sameRow && prevX == head.rect.right) state = DIR_RIGHT;
            break;
        case 442:
        case 448:
            if (sameRow && prevX + TILE == head.rect.left) state = DIR_LEFT;
            break;
        default:
            break;
    }
}

void cObject_PushBlock::CancelMove() {
    x = prevX;
    y = prevY;
    snapRect();
    state = 0;
    movingFrames = 0;
    if (type == TYPE_PUSH_BLOCK_PUSHED) {
        removed = 1;
        playSe(SE_CRASH);
    }
    if (type == TYPE_PUSH_BLOCK_REBOUND) type = TYPE_PUSH_BLOCK;
}

void cObject_PushBlock::Draw() { queueTileCell(SPRITE_OBJECTCHIP, 0, 0, prevX, prevY); }
