// Doppelgangers read the same input as the heroine in their own update, so a step the player starts
// begins in the same frame for each of them that is free; they fall out of step when one is held up.
// The two classes share every rule; only the mirroring and the tag they leave on floors differ.
#include "play/objects/doppelgangers.h"

#include "platform/luna.h"
#include "play/object_draw.h"
#include "play/stage_factory.h"
#include "shell/input.h"

namespace {

int32_t directionOf(int32_t state) { return state % 10; }

int32_t mirror(int32_t direction) { return 10 - direction; }

bool heldOnPad(int32_t virtualButton) { return LunaInput::TestPad(0, LunaInput::PAD_HELD, virtualButton); }

void setRect(cObjectBase& o) { o.rect = {o.x, o.y, o.x + TILE, o.y + TILE}; }

// Whether a walker in state s moves into the face of a spring facing springFacing.
bool movesIntoFace(int32_t springFacing, int32_t s) {
    const int32_t towards = mirror(springFacing);
    return s == towards || s == 30 + towards;
}

template <class D>
void updateFromInput(D& d, bool mirrored) {
    auto face = [mirrored](int32_t direction) { return mirrored ? mirror(direction) : direction; };

    if (g_inputFree & BUTTON_SQUARE) {
        const struct {
            int32_t button;
            int32_t direction;
        } walks[] = {{PAD_DOWN, DIR_DOWN}, {PAD_UP, DIR_UP}, {PAD_LEFT, DIR_LEFT}, {PAD_RIGHT, DIR_RIGHT}};
        for (const auto& walk : walks) {
            if (d.busy == 0 && heldOnPad(walk.button)) {
                d.state = face(walk.direction);
                d.busy = 1;
            }
        }
    }
    if ((g_inputHeld & BUTTON_SQUARE) && d.busy == 0) {
        // Every pressed direction turns it; the last one tested wins.
        if (g_inputPressed & BUTTON_DOWN) d.state = 10 + face(DIR_DOWN);
        if (g_inputPressed & BUTTON_UP) d.state = 10 + face(DIR_UP);
        if (g_inputPressed & BUTTON_LEFT) d.state = 10 + face(DIR_LEFT);
        if (g_inputPressed & BUTTON_RIGHT) d.state = 10 + face(DIR_RIGHT);
    }

    if (d.state < 10 || (d.state > 20 && d.state < 30)) {
        // Walking and forced steps alike: one tile in ten frames.
        moveInDirection(d, directionOf(d.state), d.speed);
        if (++d.stepCounter == 10) {
            d.state = 10 + directionOf(d.state);
            d.busy = 0;
            d.stepCounter = 0;
        }
    } else if (d.state > 30) {
        // A bounce runs until something stops it.
        moveInDirection(d, directionOf(d.state), 2 * d.speed);
    }
    setRect(d);

    auto stopAtEdge = [&d](int32_t standing) {
        d.state = standing;
        setRect(d);
        d.stepCounter = 0;
        d.busy = 0;
    };
    if (d.y < 0) {
        d.y = 0;
        stopAtEdge(18);
    }
    if (d.rect.right > FIELD_WIDTH) {
        d.x = FIELD_WIDTH - TILE;
        stopAtEdge(16);
    }
    if (d.rect.left < 0) {
        d.x = 0;
        stopAtEdge(14);
    }
    if (d.rect.bottom > FIELD_HEIGHT) {
        d.y = FIELD_HEIGHT - TILE;
        stopAtEdge(12);
    }
}

template <class D>
void cancelMove(D& d) {
    d.x = d.prevX;
    d.y = d.prevY;
    d.busy = 0;
    d.stepCounter = 0;
    if (d.state < 10) d.state += 10;
    if (d.state > 30 && d.state < 40) d.state -= 20;
    // A forced state stays: pushed against the obstacle again every frame until the input moves it.
}

// Stopped on the tile behind a carried block, which starts moving its way.
template <class D>
void carry(D& d, cObjectBase& block) {
    const int32_t direction = d.state;
    if (direction == DIR_DOWN || direction == DIR_LEFT || direction == DIR_RIGHT || direction == DIR_UP) {
        d.CancelMove();
        if (direction == DIR_DOWN) d.y = block.prevY - TILE;
        if (direction == DIR_LEFT) d.x = block.prevX + TILE;
        if (direction == DIR_RIGHT) d.x = block.prevX - TILE;
        if (direction == DIR_UP) d.y = block.prevY + TILE;
        block.state = direction;
    }
    if (d.state > 20) d.CancelMove();
}

template <class D>
void reactToSpring(D& d, const cObjectBase& spring) {
    const bool atRest = spring.state == 2 || spring.state == 4 || spring.state == 6 || spring.state == 8;
    if (!(atRest && movesIntoFace(spring.state, d.state))) {
        // Its sides and back, and a sprung spring from every side, are a wall.
        d.CancelMove();
        return;
    }
    // Thrown back silently; the spring itself does not spring for a doppelganger.
    if (spring.state == DIR_DOWN || spring.state == DIR_UP) {
        d.y = d.prevY;
    } else {
        d.x = d.prevX;
    }
    d.state = 30 + spring.state;
    d.busy = 1;
}

// floorTag: what it writes into a crumbling floor it stands on (its own type id).
template <class D>
void interactWithTerrain(D& d, int32_t floorTag) {
    scanOthers([&d, floorTag](cObjectBase& o) {
        switch (o.type) {
            case TYPE_SEA:
            case TYPE_WALL:
            case TYPE_HOLE:
            case TYPE_SPIKE:
            case TYPE_HAMMER_HEAD:
            case TYPE_STAR_BLOCK:
            case TYPE_PUSH_BLOCK:
            case TYPE_PUSH_BLOCK_PUSHED:
                if (rectOverlaps(d.rect, o.rect)) d.CancelMove();
                break;
            case TYPE_BELT_DOWN:
            case TYPE_BELT_LEFT:
            case TYPE_BELT_RIGHT:
            case TYPE_BELT_UP:
                if (rectCoversExactly(d.rect, o.rect)) {
                    d.state = 22 + 2 * (o.type - TYPE_BELT_DOWN);
                    d.stepCounter = 0;
                    d.busy = 1;
                }
                break;
            case TYPE_ICE:
                if (rectCoversExactly(d.rect, o.rect) && d.state >= 12 && d.state <= 18) {
                    d.state += 10;
                    d.stepCounter = 0;
                    d.busy = 1;
                }
                break;
            case TYPE_SPRING:
                if (rectOverlaps(d.rect, o.rect)) reactToSpring(d, o);
                break;
            case TYPE_CRUMBLE:
                if (o.prevX == d.prevX && o.prevY == d.prevY) o.state = floorTag;
                break;
            case 50:
                // Only the first colour's block stops a doppelganger; the others it walks through.
                if (rectOverlaps(d.rect, o.rect) && o.state == 1) d.CancelMove();
                break;
            case TYPE_CARRIED_BLOCK:
                if (rectOverlaps(d.rect, o.rect)) carry(d, o);
                break;
            case TYPE_NEW_STAR_BLOCK:
                if (rectOverlaps(d.rect, o.rect)) {
                    d.x = d.prevX;
                    d.y = d.prevY;
                    d.busy = 0;
                    d.stepCounter = 0;
                }
                break;
            default:
                break;
        }
        setRect(d);
    });
}

template <class D>
void drawDoppelganger(D& d) {
    ++d.animCounter;
    static constexpr int32_t ROW_OF_DIRECTION[10] = {0, 0, 0, 0, 60, 0, 120, 0, 180, 0};
    const int32_t v = ROW_OF_DIRECTION[directionOf(d.state)];
    const int32_t u = d.state < 10 ? 40 * (d.animCounter / 10) : 0;
    if (d.animCounter >= 39) d.animCounter = 1;
    // The cell stands 19 pixels above its tile, like the heroine's.
    queueCell(SPRITE_DOPPELGANGER, u, v, d.cellWidth, d.cellHeight, d.prevX, d.prevY - 19);
}

}  // namespace

void cObject_Enemy_DopperuA::Update() { updateFromInput(*this, false); }
void cObject_Enemy_DopperuA::Interact() { interactWithTerrain(*this, TYPE_DOPPEL_COPY); }
void cObject_Enemy_DopperuA::Draw() { drawDoppelganger(*this); }
void cObject_Enemy_DopperuA::CancelMove() { cancelMove(*this); }

void cObject_Enemy_DopperuB::Update() { updateFromInput(*this, true); }
void cObject_Enemy_DopperuB::Interact() { interactWithTerrain(*this, TYPE_DOPPEL_MIRROR); }
void cObject_Enemy_DopperuB::Draw() { drawDoppelganger(*this); }
void cObject_Enemy_DopperuB::CancelMove() { cancelMove(*this); }

namespace {

const bool kRegistered =
    registerStageCodes(110, 110,
                       [](int32_t, int32_t x, int32_t y) {
                           placeObject(new cObject_Enemy_DopperuA, x, y, TYPE_DOPPEL_COPY, 12);
                       }) &&
    registerStageCodes(111, 111, [](int32_t, int32_t x, int32_t y) {
        placeObject(new cObject_Enemy_DopperuB, x, y, TYPE_DOPPEL_MIRROR, 12);
    });

}  // namespace
