// The heroine's half of every meeting: what stops her, carries her or throws her back, what she
// acts on with CIRCLE and TRIANGLE, the stars she takes, the doppelgangers that kill her, and the
// edges of the field. The other object's own answer lives in its family's file.
#include "platform/luna.h"
#include "play/heroine.h"
#include "play/play_state.h"
#include "shell/input.h"
#include "shell/resources.h"

namespace {

constexpr int32_t STATE_CLEAR_POSE = 99;
constexpr int32_t STATE_DYING = 100;

bool circlePressed() { return LunaInput::TestPad(0, LunaInput::PAD_PRESSED, PAD_CIRCLE); }
bool trianglePressed() { return LunaInput::TestPad(0, LunaInput::PAD_PRESSED, PAD_TRIANGLE); }

int32_t digit(int32_t value) { return value % 10; }

bool isDirection(int32_t d) { return d == DIR_DOWN || d == DIR_LEFT || d == DIR_RIGHT || d == DIR_UP; }

// The states from which she may push or take away a block on the side she faces: walking, standing,
// forced, and standing after a cancelled forced step.
bool canActOnBlock(int32_t state) {
    const int32_t d = digit(state);
    return isDirection(d) && (state == d || state == d + 10 || state == d + 20 || state == d + 40);
}

bool overlaps(const cObjectBase& a, const cObjectBase& b) { return rectOverlaps(a.rect, b.rect); }

}  // namespace

bool cMainChara::inFront(const cObjectBase& other, int32_t facing, bool columnsFromPrevious) const {
    const ObjectRect& o = other.rect;
    const bool sameColumns = columnsFromPrevious ? prevX == o.left && prevX + TILE == o.right
                                                 : rect.left == o.left && rect.right == o.right;
    const bool sameRows = rect.top == o.top && rect.bottom == o.bottom;
    switch (facing) {
        case DIR_DOWN:
            return prevY + TILE == o.top && sameColumns;
        case DIR_UP:
            return prevY == o.bottom && rect.left == o.left && rect.right == o.right;
        case DIR_LEFT:
            return prevX == o.right && sameRows;
        case DIR_RIGHT:
            return prevX + TILE == o.left && sameRows;
        default:
            return false;
    }
}

void cMainChara::Interact() {
    if (type != TYPE_HEROINE) return;
    scanOthers([this](cObjectBase& other) {
        react(other);
        keepInField();
        refreshRect();
    });
}

void cMainChara::keepInField() {
    const ObjectRect r = rect;
    if (r.top < 0) CancelMove();
    if (r.right > FIELD_WIDTH) CancelMove();
    if (r.left < 0) CancelMove();
    if (r.bottom > FIELD_HEIGHT) CancelMove();
}

void cMainChara::react(cObjectBase& other) {
    const int32_t t = other.type;
    if (t == TYPE_SEA || t == TYPE_WALL || t == TYPE_HOLE || t == TYPE_SPIKE) {
        if (overlaps(*this, other)) CancelMove();
    } else if (t >= TYPE_BELT_DOWN && t <= TYPE_BELT_UP) {
        // A belt takes her over whatever she was doing, a bounce or another forced step too.
        if (rectCoversExactly(rect, other.rect)) {
            static constexpr int32_t BELT_DIR[] = {DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP};
            state = anim = 20 + BELT_DIR[t - TYPE_BELT_DOWN];
            stepCounter = 0;
            busy = 1;
            slideCounted = true;
            pushCounted = true;
        }
    } else if (t == TYPE_ICE) {
        if (rectCoversExactly(rect, other.rect) && state >= 12 && state <= 18 && isDirection(digit(state))) {
            state = anim = state + 10;
            stepCounter = 0;
            busy = 1;
        }
    } else if (t == TYPE_SPRING) {
        reactToSpring(other);
    } else if (t == TYPE_CRUMBLE) {
        // Tagged with her type, the floor breaks once she has left it.
        if (rectCoversExactly(rect, other.rect)) other.state = TYPE_HEROINE;
    } else if (t >= TYPE_COLOR_BLOCK_FIRST && t <= TYPE_COLOR_BLOCK_LAST && t % 2 == 0) {
        if (overlaps(*this, other) && other.state == 1) CancelMove();
    } else if (t == TYPE_HAMMER_HEAD) {
        if (overlaps(*this, other)) CancelMove();
        if (circlePressed()) swingHammer(other);
    } else if (t == TYPE_STAR_BLOCK) {
        if (overlaps(*this, other)) CancelMove();
        if (trianglePressed()) takeAwayStarBlock(other);
    } else if (t == TYPE_PUSH_BLOCK || t == TYPE_PUSH_BLOCK_PUSHED || t == TYPE_PUSH_BLOCK_REBOUND) {
        if (overlaps(*this, other)) CancelMove();
        if (circlePressed()) push(other);
    } else if (t == TYPE_STAR) {
        if (rectCoversExactly(rect, other.rect)) takeStar(other);
    } else if (t == TYPE_CARRIED_BLOCK) {
        if (overlaps(*this, other)) carry(other);
    } else if (t == TYPE_DOPPEL_COPY || t == TYPE_DOPPEL_MIRROR) {
        if (overlaps(*this, other)) {
            state = anim = STATE_DYING;
            playSe(SE_GAMEOVER);
        }
    } else if (t == TYPE_NEW_STAR_BLOCK) {
        // Held back until the block has settled; she keeps walking against it.
        if (overlaps(*this, other)) {
            x = prevX;
            y = prevY;
            busy = 0;
            stepCounter = 0;
        }
    }
}

void cMainChara::reactToSpring(cObjectBase& spring) {
    if (!overlaps(*this, spring)) return;
    const int32_t facing = digit(spring.state);
    const int32_t towards = 10 - facing;  // the way she moves when she runs into its face
    const bool intoFace = isDirection(facing) && (state == towards || state == towards + 30);
    if (!intoFace) {
        // Its sides and back are a wall, and so is it to a forced step.
        CancelMove();
        return;
    }
    if (facing == DIR_DOWN || facing == DIR_UP) {
        y = prevY;
    } else {
        x = prevX;
    }
    state = 30 + facing;
    anim = 20 + facing;
    busy = 1;
    spring.state = facing + 10;
    playSe(SE_SPRING);
}

void cMainChara::swingHammer(cObjectBase& head) {
    // Right, left, up, down: a head below or above the pivot swings sideways, one beside it up or down.
    static constexpr struct {
        int32_t facing, fromA, fromB;
    } swings[] = {{DIR_RIGHT, DIR_DOWN, DIR_UP},
                  {DIR_LEFT, DIR_DOWN, DIR_UP},
                  {DIR_UP, DIR_LEFT, DIR_RIGHT},
                  {DIR_DOWN, DIR_LEFT, DIR_RIGHT}};
    for (const auto& s : swings) {
        if ((state != s.facing && state != s.facing + 10) || !inFront(head, s.facing)) continue;
        if (head.state == s.fromA || head.state == s.fromB) head.state = head.state * 10 + s.facing;
        state = anim = 50 + s.facing;
        busy = 1;
        playSe(SE_TONKACHIMOVE);
    }
}

void cMainChara::takeAwayStarBlock(cObjectBase& block) {
    if (!canActOnBlock(state)) return;
    const int32_t facing = digit(state);
    if (!inFront(block, facing)) return;
    block.removed = 1;
    playSe(SE_HAIRAMAKE);
    anim = 60 + facing;
    stepCounter = 0;
    // Restarted as when she raises a block, so the action shows its full length either way.
    animCounter = 0;
}

void cMainChara::push(cObjectBase& block) {
    if (!canActOnBlock(state)) return;
    const int32_t facing = digit(state);
    if (!inFront(block, facing, facing == DIR_DOWN)) return;
    // A block already sliding keeps its way.
    if (block.state == 0 || block.state >= 10) block.state = facing;
    block.type = TYPE_PUSH_BLOCK_PUSHED;
    stepCounter = 0;
    state = (state >= 42 && state <= 48) ? state + 20 : 50 + facing;
    anim = 50 + facing;
    busy = 1;
    pushCounted = false;
    playSe(SE_BLOCKPUSH);
}

void cMainChara::takeStar(cObjectBase& star) {
    playSe(SE_GETSTAR);
    g_playState.starsLeft -= 1;
    star.removed = 1;
    if (g_playState.starsLeft <= 0) {
        state = anim = STATE_CLEAR_POSE;
        playSe(SE_STAGECLEAR);
        LunaSound::StopAndRewind(g_bgm, 0);
    }
}

void cMainChara::carry(cObjectBase& block) {
    // A walk into the block stops her on the tile behind it and sets it moving her way.
    if (state == DIR_DOWN) {
        CancelMove();
        y = block.prevY - TILE;
        block.state = DIR_DOWN;
    } else if (state == DIR_LEFT) {
        CancelMove();
        x = block.prevX + TILE;
        block.state = DIR_LEFT;
    } else if (state == DIR_RIGHT) {
        CancelMove();
        x = block.prevX - TILE;
        block.state = DIR_RIGHT;
    } else if (state == DIR_UP) {
        CancelMove();
        y = block.prevY + TILE;
        block.state = DIR_UP;
    }
    if (state > 20) CancelMove();
}
