// The generator counts the stage's push blocks after the erase step, so blocks removed this frame
// no longer count, and makes a new resting block once its timer has run 60 free frames.
#include "play/objects/block_generator.h"

#include "play/object_draw.h"
#include "play/objects/push_block.h"
#include "play/stage_factory.h"

namespace {

bool isPushBlock(int32_t type) {
    return type == TYPE_PUSH_BLOCK || type == TYPE_PUSH_BLOCK_PUSHED || type == TYPE_PUSH_BLOCK_REBOUND;
}

// Walkers and blocks hold the cell. A push block of every type counts: one that bounced back onto
// the cell keeps its pushed type while the heroine stands against it, and a block made under it
// would slide off stacked with it.
bool occupiesGenerator(int32_t type) {
    return type == TYPE_HEROINE || isPushBlock(type) || type == TYPE_CARRIED_BLOCK ||
           type == TYPE_DOPPEL_COPY || type == TYPE_DOPPEL_MIRROR;
}

const bool g_registered = registerStageCodes(201, 208, [](int32_t code, int32_t x, int32_t y) {
    placeObject(new cObject_StarMake, x, y, TYPE_GENERATOR, code - 200);
});

}  // namespace

void cObject_StarMake::Update() {
    blockCount = 0;
    occupied = 0;
}

void cObject_StarMake::Interact() {
    // Its own entry is looked at too; its type never occupies it.
    for (g_scanIndex = 0; g_scanIndex < static_cast<int32_t>(g_objectList.size()); ++g_scanIndex) {
        const cObjectBase& other = *g_objectList[g_scanIndex];
        if (occupiesGenerator(other.type) && rectOverlaps(rect, other.rect)) occupied = 1;
    }
}

void cObject_StarMake::SavePosition() {
    for (const cObjectBase* o : g_objectList) {
        if (isPushBlock(o->type)) ++blockCount;
    }
    if (occupied || state <= blockCount) return;
    if (++spawnTimer < GENERATOR_SPAWN_FRAMES) return;
    placeObject(new cObject_PushBlock, prevX, prevY, TYPE_PUSH_BLOCK, 0);
    spawnTimer = 0;
}

void cObject_StarMake::Draw() {
    // The full cell shows once the stage holds as many blocks as the limit.
    queueTileCell(SPRITE_MAPCHIP, state > blockCount ? 400 : 440, 0, prevX, prevY);
}
