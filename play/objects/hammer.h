// The hammer gimmick: a head that swings around an invisible spike in the middle of a 3 x 3 square,
// a quarter turn when the heroine knocks it, three quarters when a push block runs into it.
#pragma once

#include <cstdint>

#include "play/object_base.h"

// The base: a picture of the whole square, nothing reacts to it.
class cObject_TonkatiGround : public cObjectBase {
public:
    void Draw() override;
};

// The head. State 2, 4, 6, 8: resting below, left of, right of, above the pivot; 10 * from + to: a
// quarter swing; 110 * from + to: a three-quarter swing.
class cObject_TonkatiBall : public cObjectBase {
public:
    int32_t swingFrame = 0;  // frames into the running swing, 0 at rest
    int32_t speed = 8;       // pixels per swing frame

    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
};
