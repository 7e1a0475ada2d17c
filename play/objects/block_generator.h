// The block generator: it makes a push block on its own cell every 60 frames while the cell is free
// and the stage holds fewer push blocks than its limit.
#pragma once

#include <cstdint>

#include "play/object_base.h"

constexpr int32_t GENERATOR_SPAWN_FRAMES = 60;

// State: the limit, 1 to 8.
class cObject_StarMake : public cObjectBase {
public:
    int32_t spawnTimer = 0;  // counted frames towards the next block; pauses while blocked
    int32_t blockCount = 0;  // push blocks on the stage at the last count
    uint8_t occupied = 0;    // something stands on the cell this frame

    cObject_StarMake() { type = TYPE_GENERATOR; }
    void Update() override;
    void SavePosition() override;
    void Interact() override;
    void Draw() override;
};
