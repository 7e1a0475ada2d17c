// Doppelgangers read the same input as the heroine in their own update, so a step the player starts
// begins in the same frame for each of them that is free; they fall out of step when one is held up.
#include "play/objects/doppelgangers.h"

#include "platform/luna.h"
#include "play/object_draw.h"
#include "play/stage_factory.h"
#include "shell/input.h"

namespace {

int32_t directionOf(int32_t state) { return state % 10; }

void moveBy(cObjectBase& o, int32_t direction, int32_t pixels) {
    switch (direction) {
        case DIR_DOWN: o.y += pixels; break;
        case DIR_LEFT: o.x -= pixels; break;
        case DIR_RIGHT: o.x += pixels; break;
        case DIR_UP: o.y -= pixels; break;
        default: break;
    }
}

int32_t mirror(int32_t direction) { return 10 - direction; }

bool heldOnPad(int32_t virtualButton) { return LunaInput::TestPad(0, LunaInput::PAD_HELD, virtualButton); }

}  // namespace

void cDoppelganger::updateFromInput(bool mirrored) {
    auto face = [mirrored](int32_t direction) { return mirrored ? mirror(direction) : direction; };

    if (g_inputFree & BUTTON_SQUARE) {
        const struct {
            int32_t button;
            int32_t direction;
        } walks[] = {{PAD_DOWN, DIR_DOWN}, {PAD_UP, DIR_UP}, {PAD_LEFT, DIR_LEFT}, {PAD_RIGHT, DIR_RIGHT}};
        for (const auto& walk : walks) {
            if (busy == 0 && heldOnPad(walk.button)) {
                state = face(walk.direction);
                busy = 1;
            }
        }
    }
    if ((g_inputHeld & BUTTON_SQUARE) && busy == 0) {
        // Every pressed direction turns it; the last one tested wins.
        if (g_inputPressed & BUTTON_DOWN) state = 10 + face(DIR_DOWN);
        if (g_inputPressed & BUTTON_UP) state = 10 + face(DIR_UP);
        if (g_inputPressed & BUTTON_LEFT) state = 10 + face(DIR_LEFT);
        if (g_inputPressed & BUTTON_RIGHT) state = 10 + face(DIR_RIGHT);
    }

    if (state < 10 || (state > 20 && state < 30)) {
        // Walking and forced steps alike: one tile in ten frames.
        moveBy(*this, directionOf(state), speed);
        if (++stepCounter == 10) {
            state = 10 + directionOf(state);
            busy = 0;
            stepCounter = 0;
        }
    } else if (state > 30) {
        // A bounce runs until something stops it.
        moveBy(*this, directionOf(state), 2 * speed);
    }
    rect = {x, y, x + TILE, y + TILE};

    auto stopAtEdge = [this](int32_t standing) {
        state = standing;
        rect = {x, y, x + TILE, y + TILE};
        stepCounter = 0;
        busy = 0;
    };
    if (y < 0) {
        y = 0;
        stopAtEdge(18);
    }
    if (rect.right > FIELD_WIDTH) {
        x = FIELD_WIDTH - TILE;
        stopAtEdge(16);
    }
    if (rect.left < 0) {
        x = 0;
        stopAtEdge(14);
    }
    if (rect.bottom > FIELD_HEIGHT) {
        y = FIELD_HEIGHT - TILE;
        stopAtEdge(12);
    }
}

void cDoppelganger::CancelMove() {
    x = prevX;
    y = prevY;
    busy = 0;
    stepCounter = 0;
    if (state < 10) state += 10;
    if (state > 30 && state < 40) state -= 20;
    // A forced state stays: pushed against the obstacle again every frame until the input moves it.
}

namespace {

// Whether a walker in state s moves into the face of a spring facing springFacing.
bool movesIntoFace(int32_t springFacing, int32_t s) {
    const int32_t towards = mirror(springFacing);
    return s == towards || s == 30 + towards;
}

}  // namespace

void cDoppelganger::interactWithTerrain(int32_t floorTag) {
    scanOthers([this, floorTag](cObjectBase& o) {
        switch (o.type) {
            case TYPE_SEA: case TYPE_WALL: case TYPE_HOLE: case TYPE_SPIKE:
            case TYPE_HAMMER_HEAD: case TYPE_STAR_BLOCK: case TYPE_PUSH_BLOCK: case TYPE_PUSH_BLOCK_PUSHED:
                if (rectOverlaps(rect, o.rect)) CancelMove();
                break;
            case TYPE_BELT_DOWN: case TYPE_BELT_LEFT: case TYPE_BELT_RIGHT: case TYPE_BELT_UP:
                if (rectCoversExactly(rect, o.rect)) {
                    state = 22 + 2 * (o.type - TYPE_BELT_DOWN);
                    stepCounter = 0;
                    busy = 1;
                }
                break;
            case TYPE_ICE:
                if (rectCoversExactly(rect, o.rect) && state >= 12 && state <= 18) {
                    state += 10;
                    stepCounter = 0;
                    busy = 1;
                }
                break;
            case TYPE_SPRING: {
                if (!rectOverlaps(rect, o.rect)) break;
                const bool atRest = o.state == 2 || o.state == 4 || o.state == 6 || o.state == 8;
                if (!(atRest && movesIntoFace(o.state, state))) {
                    // Its sides and back, and a sprung spring from every side, are a wall.
                    CancelMove();
                } else {
                    if (o.state == DIR_DOWN || o.state == DIR_UP) {
                        y = prevY;
                    } else {
                        x = prevX;
                    }
                    state = 30 + o.state;
                    busy = 1;
                }
                break;
            }
            case TYPE_CRUMBLE:
                if (o.prevX == prevX && o.prevY == prevY) o.state = floorTag;
                break;
            case 50:
                // Only the first colour's block stops a doppelganger; the others it walks through.
                if (rectOverlaps(rect, o.rect) && o.state == 1) CancelMove();
                break;
            case TYPE_CARRIED_BLOCK:
                if (rectOverlaps(rect, o.rect)) carry(o);
                break;
            case TYPE_NEW_STAR_BLOCK:
                if (rectOverlaps(rect, o.rect)) {
                    x = prevX;
                    y = prevY;
                    busy = 0;
                    stepCounter = 0;
                }
                break;
            default:
                break;
        }
        rect = {x, y, x + TILE, y + TILE};
    });
}

void cDoppelganger::carry(cObjectBase& block) {
    // Stopped on the tile behind the block, which starts moving its way.
    switch (state) {
        case DIR_DOWN:
            CancelMove();
            y = block.prevY - TILE;
            block.state = DIR_DOWN;
            break;
        case DIR_LEFT:
            CancelMove();
            x = block.prevX + TILE;
            block.state = DIR_LEFT;
            break;
        case DIR_RIGHT:
            CancelMove();
            x = block.prevX - TILE;
            block.state = DIR_RIGHT;
            break;
        case DIR_UP:
            CancelMove();
            y = block.prevY + TILE;
            block.state = DIR_UP;
            break;
        default:
            break;
    }
    if (state > 20) CancelMove();
}

void cDoppelganger::Draw() {
    ++animCounter;
    static constexpr int32_t ROW_OF_DIRECTION[10] = {0, 0, 0, 0, 60, 0, 120, 0, 180, 0};
    const int32_t v = ROW_OF_DIRECTION[directionOf(state)];
    const int32_t u = state < 10 ? 40 * (animCounter / 10) : 0;
    if (animCounter >= 39) animCounter = 1;
    // The cell stands 19 pixels above its tile, like the heroine's.
    queueCell(SPRITE_DOPPELGANGER, u, v, cellWidth, cellHeight, prevX, prevY - 19);
}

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
