// The push block: shoved by the heroine, it slides 8 pixels a frame until something stops it, and
// fills the sea, breaks, bounces, turns, hands on its motion and sets off the hammer on the way.
#pragma once

#include <cstdint>

#include "play/object_base.h"

// States beside the four directions: struck by the hammer head and waiting to be knocked away, and
// the bounce wait after a spring (direction + 10).
constexpr int32_t PUSH_BLOCK_STRUCK = 10;
constexpr int32_t PUSH_BLOCK_BOUNCE_FRAMES = 60;
constexpr int32_t PUSH_BLOCK_SPEED = 8;

class cObject_PushBlock : public cObjectBase {
public:
    // End-of-frame steps taken while moving since the last reset; above 1 the block is ordinary again.
    int32_t movingFrames = 0;
    // Frames waited in a bounce state.
    int32_t bounceWait = 0;

    cObject_PushBlock() { type = TYPE_PUSH_BLOCK; }
    void Update() override;
    void SavePosition() override;
    void Interact() override;
    void Draw() override;

private:
    void CancelMove();
    void reactTo(cObjectBase& other, int32_t d);
    void fillSea(cObjectBase& sea);
    void meetSpring(cObjectBase& spring, int32_t d);
    void meetPushBlock(cObjectBase& other, int32_t d);
    void meetHammerHead(cObjectBase& head, int32_t d);
    void snapRect() { rect = {x, y, x + TILE, y + TILE}; }
};
