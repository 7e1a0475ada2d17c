// Doppelgangers: look-alikes of the heroine that walk with the player's input, one copying it and
// one mirroring it, by a reduced form of her terrain rules. Their touch kills her.
#pragma once

#include <cstdint>

#include "play/object_base.h"

class cObject_Enemy_DopperuA : public cObjectBase {
public:
    int32_t animCounter = 1;
    int32_t speed = 4;
    int32_t cellWidth = 40;
    int32_t cellHeight = 60;
    int32_t busy = 0;
    int32_t stepCounter = 0;

    cObject_Enemy_DopperuA() { type = TYPE_DOPPEL_COPY; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
    void CancelMove();
};

// The same fields and rules, with every direction of the input mirrored.
class cObject_Enemy_DopperuB : public cObjectBase {
public:
    int32_t animCounter = 1;
    int32_t speed = 4;
    int32_t cellWidth = 40;
    int32_t cellHeight = 60;
    int32_t busy = 0;
    int32_t stepCounter = 0;

    cObject_Enemy_DopperuB() { type = TYPE_DOPPEL_MIRROR; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
    void CancelMove();
};
