// Ground tiles: their sheet cells, the crumbling floor that turns into sea behind a walker, the
// colour switches the heroine toggles, the colour blocks that follow them, and the spring's
// sprung animation, which advances as it is drawn and so also runs while play is paused.
#include "play/objects/ground_tiles.h"

#include "play/object_draw.h"
#include "play/play_state.h"
#include "play/stage_factory.h"

void cObject_NormalGround::Draw() { queueTileCell(SPRITE_MAPCHIP, 40, 0, prevX, prevY); }
void cObject_Block01::Draw() { queueTileCell(SPRITE_MAPCHIP, 80, 0, prevX, prevY); }
void cObject_TileGround::Draw() { queueTileCell(SPRITE_MAPCHIP, 120, 0, prevX, prevY); }
void cObject_hole::Draw() { queueTileCell(SPRITE_MAPCHIP, 320, 0, prevX, prevY); }
void cObject_Belt::Draw() { queueTileCell(SPRITE_MAPCHIP, (type + 1) * TILE, 0, prevX, prevY); }
void cObject_Slip::Draw() { queueTileCell(SPRITE_MAPCHIP, 0, 40, prevX, prevY); }
void cObject_Arrow::Draw() { queueTileCell(SPRITE_MAPCHIP, (type - 15) * TILE, 40, prevX, prevY); }
void cObject_Brake::Draw() { queueTileCell(SPRITE_MAPCHIP, 200, 40, prevX, prevY); }

void cObject_Toge::Draw() {
    if (state == 0) queueTileCell(SPRITE_MAPCHIP, 360, 0, prevX, prevY);
}

void cObject_ColorSwitch::Draw() {
    queueTileCell(SPRITE_MAPCHIP, (state + type - TYPE_SWITCH_FIRST) * TILE, 80, prevX, prevY);
}

void cObject_ColorSwitchBlock::Draw() {
    queueTileCell(SPRITE_MAPCHIP, (state + type - TYPE_COLOR_BLOCK_FIRST) * TILE, 120, prevX, prevY);
}

namespace {
// Column offset of the sprung cycle by the frame drawn: out, further out, back.
int32_t springOffset(int32_t n) {
    if (n < 10) return 0;
    if (n < 20) return 40;
    if (n < 40) return 80;
    if (n < 50) return 40;
    return 0;
}
constexpr int32_t SPRING_CYCLE = 59;
}  // namespace

void cObject_Bane::Draw() {
    const bool sprung = state >= 12 && state <= 18;
    const int32_t facing = sprung ? state - 10 : state;
    if (facing != DIR_DOWN && facing != DIR_LEFT && facing != DIR_RIGHT && facing != DIR_UP) return;
    const int32_t base = 60 * (facing - 2);
    if (!sprung) {
        queueTileCell(SPRITE_MAPCHIP, base, 280, prevX, prevY);
        return;
    }
    const int32_t n = ++springFrame;
    queueTileCell(SPRITE_MAPCHIP, base + springOffset(n), 280, prevX, prevY);
    if (n >= SPRING_CYCLE) {
        springFrame = 0;
        state = facing;
    }
}

// The walkers that tag a crumbling floor, in the order the floor checks them.
constexpr int32_t CRUMBLE_TAGGERS[] = {TYPE_HEROINE, TYPE_DOPPEL_COPY, TYPE_DOPPEL_MIRROR};

void cObject_Brake::Interact() {
    scanOthers([this](cObjectBase& o) {
        for (int32_t tagger : CRUMBLE_TAGGERS) {
            // One break leaves one sea tile, even if a second walker of the tagging type is elsewhere.
            if (removed) return;
            if (state == tagger && o.type == tagger && !rectOverlaps(o.rect, rect)) {
                playSe(SE_BREAK);
                removed = 1;
                auto* sea = new cObject_Umi;
                sea->Init(rect.left, rect.top);
                sea->type = TYPE_SEA;
                appendObject(sea);
            }
        }
    });
}

void cObject_ColorSwitch::Interact() {
    scanOthers([this](cObjectBase& o) {
        if (o.type != TYPE_HEROINE) return;
        if (o.prevX != prevX || o.prevY != prevY) latch = 0;
        if (rectCoversExactly(o.rect, rect) && latch == 0) {
            if (state == 0) {
                playSe(SE_SWITCH);
                state = 1;
                latch = 1;
            } else if (state == 1) {
                playSe(SE_SWITCH);
                state = 0;
                latch = 1;
            }
        }
    });
}

void cObject_ColorSwitchBlock::Interact() {
    const int32_t switchType = type - 10;
    scanOthers([this, switchType](cObjectBase& o) {
        if (o.type != switchType) return;
        if (o.state == 1)
            state = 1;
        else if (o.state == 0)
            state = 0;
    });
}

// Stage codes of the ground.
namespace {

template <typename T>
cObjectBase* make() {
    return new T;
}

constexpr int32_t TYPE_IS_CODE = -1;  // the code itself is the type id

struct GroundCode {
    int32_t code;
    cObjectBase* (*make)();
    int32_t type;
    int32_t state;
};

const GroundCode GROUND_CODES[] = {
    {0, make<cObject_Umi>, TYPE_SEA, 0},
    {1, make<cObject_Block01>, TYPE_WALL, 0},
    {2, make<cObject_hole>, TYPE_HOLE, 0},
    {3, make<cObject_Belt>, TYPE_IS_CODE, 0},  // belts down, left, right, up
    {4, make<cObject_Belt>, TYPE_IS_CODE, 0},
    {5, make<cObject_Belt>, TYPE_IS_CODE, 0},
    {6, make<cObject_Belt>, TYPE_IS_CODE, 0},
    {7, make<cObject_Slip>, TYPE_ICE, 0},
    {8, make<cObject_Toge>, TYPE_SPIKE, 0},
    {9, make<cObject_Toge>, TYPE_SPIKE, 1},  // the invisible spike
    {10, make<cObject_NormalGround>, TYPE_FLOOR, 0},
    {11, make<cObject_TileGround>, TYPE_TILE_FLOOR, 0},
    {12, make<cObject_Bane>, TYPE_SPRING, DIR_DOWN},  // a spring's state is the way it faces
    {13, make<cObject_Bane>, TYPE_SPRING, DIR_LEFT},
    {14, make<cObject_Bane>, TYPE_SPRING, DIR_RIGHT},
    {15, make<cObject_Bane>, TYPE_SPRING, DIR_UP},
    {16, make<cObject_Arrow>, TYPE_IS_CODE, 0},  // arrows down, left, right, up
    {17, make<cObject_Arrow>, TYPE_IS_CODE, 0},
    {18, make<cObject_Arrow>, TYPE_IS_CODE, 0},
    {19, make<cObject_Arrow>, TYPE_IS_CODE, 0},
    {22, make<cObject_Brake>, TYPE_CRUMBLE, 0},
    {40, make<cObject_ColorSwitch>, 40, 0},  // even switch codes start off, the odd one after on
    {41, make<cObject_ColorSwitch>, 40, 1},
    {42, make<cObject_ColorSwitch>, 42, 0},
    {43, make<cObject_ColorSwitch>, 42, 1},
    {44, make<cObject_ColorSwitch>, 44, 0},
    {45, make<cObject_ColorSwitch>, 44, 1},
    {46, make<cObject_ColorSwitch>, 46, 0},
    {47, make<cObject_ColorSwitch>, 46, 1},
    {50, make<cObject_ColorSwitchBlock>, TYPE_IS_CODE, 0},
    {52, make<cObject_ColorSwitchBlock>, TYPE_IS_CODE, 0},
    {54, make<cObject_ColorSwitchBlock>, TYPE_IS_CODE, 0},
    {56, make<cObject_ColorSwitchBlock>, TYPE_IS_CODE, 0},
    {65, make<cObject_ToumeiTileGround>, TYPE_TILE_FLOOR, 0},
};

void makeGround(int32_t code, int32_t x, int32_t y) {
    for (const GroundCode& row : GROUND_CODES) {
        if (row.code != code) continue;
        placeObject(row.make(), x, y, row.type == TYPE_IS_CODE ? code : row.type, row.state);
        return;
    }
}

bool registerGroundCodes() {
    for (const GroundCode& row : GROUND_CODES) registerStageCodes(row.code, row.code, makeGround);
    return true;
}

[[maybe_unused]] const bool registered = registerGroundCodes();

}  // namespace
