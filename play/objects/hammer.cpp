// The hammer head's swings, leg by leg, and what it sweeps away on its way. The stage codes 61 to 64
// make the base, the head on one side of the pivot, and the pivot itself.
#include "play/objects/hammer.h"

#include <iterator>

#include "play/object_draw.h"
#include "play/play_state.h"
#include "play/stage_factory.h"

namespace {

// A swing is a run of straight legs, each a direction and a number of frames at `speed` pixels.
struct Leg {
    int32_t dir, frames;
};
struct Swing {
    int32_t state;
    Leg legs[4];
    int32_t to;
};
// Quarter swings go through one corner cell, three-quarter swings round the far side of the pivot
// through three.
constexpr Swing SWINGS[] = {
    {24, {{DIR_LEFT, 5}, {DIR_UP, 5}}, DIR_LEFT},
    {26, {{DIR_RIGHT, 5}, {DIR_UP, 5}}, DIR_RIGHT},
    {42, {{DIR_DOWN, 5}, {DIR_RIGHT, 5}}, DIR_DOWN},
    {48, {{DIR_UP, 5}, {DIR_RIGHT, 5}}, DIR_UP},
    {62, {{DIR_DOWN, 5}, {DIR_LEFT, 5}}, DIR_DOWN},
    {68, {{DIR_UP, 5}, {DIR_LEFT, 5}}, DIR_UP},
    {84, {{DIR_LEFT, 5}, {DIR_DOWN, 5}}, DIR_LEFT},
    {86, {{DIR_RIGHT, 5}, {DIR_DOWN, 5}}, DIR_RIGHT},
    {224, {{DIR_RIGHT, 5}, {DIR_UP, 10}, {DIR_LEFT, 10}, {DIR_DOWN, 5}}, DIR_LEFT},
    {226, {{DIR_LEFT, 5}, {DIR_UP, 10}, {DIR_RIGHT, 10}, {DIR_DOWN, 5}}, DIR_RIGHT},
    {442, {{DIR_UP, 5}, {DIR_RIGHT, 10}, {DIR_DOWN, 10}, {DIR_LEFT, 5}}, DIR_DOWN},
    {448, {{DIR_DOWN, 5}, {DIR_RIGHT, 10}, {DIR_UP, 10}, {DIR_LEFT, 5}}, DIR_UP},
    {662, {{DIR_UP, 5}, {DIR_LEFT, 10}, {DIR_DOWN, 10}, {DIR_RIGHT, 5}}, DIR_DOWN},
    {668, {{DIR_DOWN, 5}, {DIR_LEFT, 10}, {DIR_UP, 10}, {DIR_RIGHT, 5}}, DIR_UP},
    {884, {{DIR_RIGHT, 5}, {DIR_DOWN, 10}, {DIR_LEFT, 10}, {DIR_UP, 5}}, DIR_LEFT},
    {886, {{DIR_LEFT, 5}, {DIR_DOWN, 10}, {DIR_RIGHT, 10}, {DIR_UP, 5}}, DIR_RIGHT},
};
static_assert(std::size(SWINGS) == 16);

const Swing* findSwing(int32_t state) {
    for (const Swing& s : SWINGS) {
        if (s.state == state) return &s;
    }
    return nullptr;
}

bool isQuarterSwing(const Swing& s) { return s.legs[2].frames == 0; }

// Where the head rests for each stage code, relative to the code's cell: below, left of, right of,
// above the pivot at (+40, +40).
struct HeadStart {
    int32_t dx, dy, state;
};
constexpr HeadStart HEAD_STARTS[] = {
    {40, 80, DIR_DOWN}, {0, 40, DIR_LEFT}, {80, 40, DIR_RIGHT}, {40, 0, DIR_UP}};

const bool g_registered = registerStageCodes(61, 64, [](int32_t code, int32_t x, int32_t y) {
    placeObject(new cObject_TonkatiGround, x, y, TYPE_TILE_FLOOR, 0);
    const HeadStart& head = HEAD_STARTS[code - 61];
    placeObject(new cObject_TonkatiBall, x + head.dx, y + head.dy, TYPE_HAMMER_HEAD, head.state);
    // The pivot is an invisible spike: it stops walkers and breaks blocks like any other.
    createObjectsForCode(9, x + TILE, y + TILE);
});

}  // namespace

void cObject_TonkatiBall::Update() {
    if (const Swing* swing = findSwing(state)) {
        ++swingFrame;
        int32_t legEnd = 0;
        const Leg* current = nullptr;
        for (const Leg& leg : swing->legs) {
            legEnd += leg.frames;
            if (!current && leg.frames > 0 && swingFrame <= legEnd) current = &leg;
        }
        if (current) moveInDirection(*this, current->dir, speed);
        // A quarter swing lands with its last move; a three-quarter swing rests one frame later.
        const int32_t endFrame = isQuarterSwing(*swing) ? legEnd : legEnd + 1;
        if (swingFrame == endFrame) {
            state = swing->to;
            swingFrame = 0;
        }
    }
    rect = {x, y, x + TILE, y + TILE};
}

void cObject_TonkatiBall::Interact() {
    scanOthers([this](cObjectBase& other) {
        if (!rectOverlaps(rect, other.rect)) return;
        // Any swing sweeps away ordinary push blocks and the copying doppelganger.
        if (state > 20 && (other.type == TYPE_PUSH_BLOCK || other.type == TYPE_DOPPEL_COPY))
            other.removed = 1;
        // Only the big swing is heavy enough to kill.
        if (state > 200 && other.type == TYPE_HEROINE) {
            other.state = 100;
            other.type = TYPE_HEROINE_DONE;
            playSe(SE_GAMEOVER);
        }
    });
}

void cObject_TonkatiBall::Draw() { queueTileCell(SPRITE_OBJECTCHIP, 40, 40, prevX, prevY); }

void cObject_TonkatiGround::Draw() {
    // The whole 3 x 3 square in one picture.
    queueCell(SPRITE_MAPCHIP, 320, 160, 3 * TILE, 3 * TILE, prevX, prevY);
}
