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
        if (o.state == 1) state = 1;
        else if (o.state == 0) state = 0;
    });
}

// Stage codes of the ground.
namespace {

template <typename T>
void place(int32_t x, int32_t y, int32_t type, int32_t state) {
    placeObject(new T, x, y, type, state);
}

void makeGround(int32_t code, int32_t x, int32_t y) {
    switch (code) {
    case 0: place<cObject_Umi>(x, y, TYPE_SEA, 0); break;
    case 1: place<cObject_Block01>(x, y, TYPE_WALL, 0); break;
    case 2: place<cObject_hole>(x, y, TYPE_HOLE, 0); break;
    case 3: case 4: case 5: case 6: place<cObject_Belt>(x, y, code, 0); break;
    case 7: place<cObject_Slip>(x, y, TYPE_ICE, 0); break;
    case 8: place<cObject_Toge>(x, y, TYPE_SPIKE, 0); break;
    case 9: place<cObject_Toge>(x, y, TYPE_SPIKE, 1); break;  // invisible spike
    case 10: place<cObject_NormalGround>(x, y, TYPE_FLOOR, 0); break;
    case 11: place<cObject_TileGround>(x, y, TYPE_TILE_FLOOR, 0); break;
    case 12: case 13: case 14: case 15:  // springs facing down, left, right, up
        place<cObject_Bane>(x, y, TYPE_SPRING, (code - 11) * 2);
        break;
    case 16: case 17: case 18: case 19: place<cObject_Arrow>(x, y, code, 0); break;
    case 22: place<cObject_Brake>(x, y, TYPE_CRUMBLE, 0); break;
    case 65: place<cObject_ToumeiTileGround>(x, y, TYPE_TILE_FLOOR, 0); break;
    default: break;
    }
}

// Even codes start off, the odd code after each starts the same switch on.
void makeSwitch(int32_t code, int32_t x, int32_t y) {
    const int32_t on = (code - TYPE_SWITCH_FIRST) % 2;
    place<cObject_ColorSwitch>(x, y, code - on, on);
}

void makeColorBlock(int32_t code, int32_t x, int32_t y) {
    if (code % 2 == 0) place<cObject_ColorSwitchBlock>(x, y, code, 0);
}

const bool registered = registerStageCodes(0, 19, makeGround) && registerStageCodes(22, 22, makeGround) &&
                        registerStageCodes(65, 65, makeGround) && registerStageCodes(40, 47, makeSwitch) &&
                        registerStageCodes(50, 56, makeColorBlock);

}  // namespace
