// The carried block: each time a walker walks into it, it moves one tile her way at walking speed,
// or stays put when that tile is taken.
#pragma once

#include <cstdint>

#include "play/object_base.h"

constexpr int32_t CARRIED_BLOCK_STEP_FRAMES = 10;
constexpr int32_t CARRIED_BLOCK_SPEED = 4;

class cObject_OnePushBlock : public cObjectBase {
public:
    int32_t stepFrames = 0;  // frames into the current move

    cObject_OnePushBlock() { type = TYPE_CARRIED_BLOCK; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;

private:
    void stop();
};
