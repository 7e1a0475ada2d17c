// Walking enemies. They read no input and nothing removes them; they live until the stage ends.
#include "play/objects/walking_enemies.h"

#include "play/object_draw.h"
#include "play/play_state.h"
#include "play/stage_factory.h"

namespace {

constexpr int32_t SPEED = 2;

void stepInDirection(cObjectBase& o) { moveInDirection(o, o.state, SPEED); }

void setRectFromPosition(cObjectBase& o) { o.rect = {o.x, o.y, o.x + TILE, o.y + TILE}; }

// A living heroine touched by an enemy starts dying; a dying one (type 1000) is passed.
void killHeroineOnTouch(const cObjectBase& enemy, cObjectBase& other) {
    if (other.type != TYPE_HEROINE || !rectOverlaps(enemy.rect, other.rect)) return;
    other.state = 100;
    other.type = TYPE_HEROINE_DONE;
    playSe(SE_GAMEOVER);
}

// What stops every walking enemy; the back-and-forth one also turns at solid colour blocks.
bool isWall(int32_t type) {
    switch (type) {
        case TYPE_SEA:
        case TYPE_WALL:
        case TYPE_HOLE:
        case TYPE_SPIKE:
        case TYPE_SPRING:
        case TYPE_HAMMER_HEAD:
        case TYPE_STAR_BLOCK:
        case TYPE_PUSH_BLOCK:
        case TYPE_CARRIED_BLOCK:
        case TYPE_PUSH_BLOCK_PUSHED:
            return true;
        default:
            return false;
    }
}

bool isColourBlock(int32_t type) { return type == 50 || type == 52 || type == 54 || type == 56; }

int32_t reverse(int32_t direction) { return 10 - direction; }

}  // namespace

void cObject_Enemy_Ouhuku::Update() {
    stepInDirection(*this);
    setRectFromPosition(*this);
    // The rectangle keeps the uncorrected position until the next update.
    if (y < 0) {
        y = 0;
        state = DIR_DOWN;
    }
    if (rect.right > FIELD_WIDTH) {
        x = FIELD_WIDTH - TILE;
        state = DIR_LEFT;
    }
    if (rect.left < 0) {
        x = 0;
        state = DIR_RIGHT;
    }
    if (rect.bottom > FIELD_HEIGHT) {
        y = FIELD_HEIGHT - TILE;
        state = DIR_UP;
    }
}

void cObject_Enemy_Ouhuku::TurnBack() {
    x = prevX;
    y = prevY;
    state = reverse(state);
}

void cObject_Enemy_Ouhuku::Interact() {
    scanOthers([this](cObjectBase& o) {
        if (o.type == TYPE_HEROINE) {
            killHeroineOnTouch(*this, o);
        } else if (isWall(o.type) || (isColourBlock(o.type) && o.state == 1)) {
            // Every overlapping obstacle turns it again, so two at once cancel out.
            if (rectOverlaps(rect, o.rect)) TurnBack();
        }
    });
}

void cObject_Enemy_Ouhuku::Draw() {
    // Advanced here, so it also walks in place while play is paused.
    if (++animCounter >= 29) animCounter = 1;
    const int32_t frame = animCounter / 10;
    const int32_t u = (state == DIR_DOWN || state == DIR_LEFT) ? 40 * frame : 120 + 40 * frame;
    queueTileCell(SPRITE_OBJECTCHIP, u, 80, prevX, prevY);
}

namespace {

template <class F>
void updateFollower(F& f) {
    stepInDirection(f);
    setRectFromPosition(f);
    f.wallAlongside = 0;
    f.blocked = 0;
    if (++f.animCounter >= 18) f.animCounter = 1;
}

bool strictlyBetween(int32_t v, int32_t low, int32_t high) { return low < v && v < high; }

bool betweenRows(const ObjectRect& r, const ObjectRect& o) {
    return strictlyBetween(r.top, o.top, o.bottom) || strictlyBetween(r.bottom, o.top, o.bottom);
}

bool betweenColumns(const ObjectRect& r, const ObjectRect& o) {
    return strictlyBetween(r.left, o.left, o.right) || strictlyBetween(r.right, o.left, o.right);
}

// Whether wall o lies on the follower's wall side; the field's edge counts as a wall too.
bool wallOnSide(bool leftHand, int32_t direction, const ObjectRect& r, const ObjectRect& o) {
    // A right-hand follower's side, going one way, is a left-hand follower's going the other way.
    if (!leftHand) direction = reverse(direction);
    switch (direction) {
        case DIR_DOWN:
            return betweenRows(r, o) && (r.right == o.left || r.right == FIELD_WIDTH);
        case DIR_LEFT:
            return (betweenColumns(r, o) && r.bottom == o.top) || r.bottom == FIELD_HEIGHT;
        case DIR_RIGHT:
            return (betweenColumns(r, o) && r.top == o.bottom) || r.top == 0;
        case DIR_UP:
            return betweenRows(r, o) && (r.left == o.right || r.left == 0);
        default:
            return false;
    }
}

// Left-hand follower: turning away from the wall when blocked, towards it when it ends.
int32_t turnAwayLeftHand(int32_t d) {
    switch (d) {
        case DIR_DOWN:
            return DIR_LEFT;
        case DIR_LEFT:
            return DIR_UP;
        case DIR_RIGHT:
            return DIR_DOWN;
        default:
            return DIR_RIGHT;
    }
}
int32_t turnTowardsLeftHand(int32_t d) {
    switch (d) {
        case DIR_DOWN:
            return DIR_RIGHT;
        case DIR_LEFT:
            return DIR_DOWN;
        case DIR_RIGHT:
            return DIR_UP;
        default:
            return DIR_LEFT;
    }
}

// Blocked: back to where the last frame left it, turned away from its wall side.
template <class F>
void turnFollower(F& f, bool leftHand) {
    f.x = f.prevX;
    f.y = f.prevY;
    f.rect = {f.prevX, f.prevY, f.prevX + TILE, f.prevY + TILE};
    // The right hand's turn away from its wall is the left hand's turn towards its own.
    f.state = leftHand ? turnAwayLeftHand(f.state) : turnTowardsLeftHand(f.state);
}

// leftHand: the wall is on the follower's left hand.
template <class F>
void followWall(F& f, bool leftHand) {
    scanOthers([&f, leftHand](cObjectBase& o) {
        if (o.type == TYPE_HEROINE) {
            killHeroineOnTouch(f, o);
        } else if (isWall(o.type)) {
            if (wallOnSide(leftHand, f.state, f.rect, o.rect)) f.wallAlongside = 1;
            if (rectOverlaps(f.rect, o.rect)) f.blocked = 1;
        }
    });
    const ObjectRect& r = f.rect;
    if ((f.state == DIR_DOWN && r.bottom > FIELD_HEIGHT) || (f.state == DIR_LEFT && r.left < 0) ||
        (f.state == DIR_RIGHT && r.right > FIELD_WIDTH) || (f.state == DIR_UP && r.top < 0)) {
        f.blocked = 1;
    }
    if (f.blocked) {
        f.Turn();
    } else if (!f.wallAlongside) {
        f.state = leftHand ? turnTowardsLeftHand(f.state) : turnAwayLeftHand(f.state);
    }
}

}  // namespace

void cObject_Enemy_Kabeleft::Update() { updateFollower(*this); }
void cObject_Enemy_Kabeleft::Interact() { followWall(*this, true); }
void cObject_Enemy_Kabeleft::Turn() { turnFollower(*this, true); }

void cObject_Enemy_Kaberight::Update() { updateFollower(*this); }
void cObject_Enemy_Kaberight::Interact() { followWall(*this, false); }
void cObject_Enemy_Kaberight::Turn() { turnFollower(*this, false); }

void cObject_Enemy_Kabeleft::Draw() {
    const int32_t frame = animCounter / 6;
    const int32_t shift = (state == DIR_DOWN || state == DIR_LEFT) ? 2 : -2;
    queueCell(SPRITE_OBJECTCHIP, 38 * frame, 120, 38, 38, prevX + shift, prevY + shift);
}

void cObject_Enemy_Kaberight::Draw() {
    const int32_t frame = animCounter / 6;
    const bool downOrRight = state == DIR_DOWN || state == DIR_RIGHT;
    const int32_t dx = downOrRight ? -2 : 2;
    const int32_t dy = downOrRight ? 2 : -2;
    queueCell(SPRITE_OBJECTCHIP, 114 + 38 * frame, 120, 38, 38, prevX + dx, prevY + dy);
}

namespace {

// Codes 104..107, 115..118 and 119..122 start walking down, left, right, up.
int32_t startDirection(int32_t code, int32_t firstCode) { return 2 + 2 * (code - firstCode); }

const bool kRegistered =
    registerStageCodes(104, 107,
                       [](int32_t code, int32_t x, int32_t y) {
                           placeObject(new cObject_Enemy_Ouhuku, x, y, TYPE_ENEMY_BACK_FORTH,
                                       startDirection(code, 104));
                       }) &&
    registerStageCodes(115, 118,
                       [](int32_t code, int32_t x, int32_t y) {
                           placeObject(new cObject_Enemy_Kabeleft, x, y, TYPE_ENEMY_LEFT_HAND,
                                       startDirection(code, 115));
                       }) &&
    registerStageCodes(119, 122, [](int32_t code, int32_t x, int32_t y) {
        placeObject(new cObject_Enemy_Kaberight, x, y, TYPE_ENEMY_RIGHT_HAND, startDirection(code, 119));
    });

}  // namespace
