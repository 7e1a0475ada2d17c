// Doppelgangers: look-alikes of the heroine that walk with the player's input, one copying it and
// one mirroring it, by a reduced form of her terrain rules. Their touch kills her.
#pragma once

#include <cstdint>

#include "play/object_base.h"

class cDoppelganger : public cObjectBase {
public:
    int32_t animCounter = 1;
    int32_t speed = 4;
    int32_t cellWidth = 40;
    int32_t cellHeight = 60;
    int32_t busy = 0;
    int32_t stepCounter = 0;

    void SavePosition() override { copyPosition(); }
    void Draw() override;
    void CancelMove();

private:
    void carry(cObjectBase& block);

protected:
    // mirrored: down for up and left for right.
    void updateFromInput(bool mirrored);
    // floorTag: what it writes into a crumbling floor it stands on (its own type id).
    void interactWithTerrain(int32_t floorTag);
};

class cObject_Enemy_DopperuA : public cDoppelganger {
public:
    cObject_Enemy_DopperuA() { type = TYPE_DOPPEL_COPY; }
    void Update() override { updateFromInput(false); }
    void Interact() override { interactWithTerrain(TYPE_DOPPEL_COPY); }
};

class cObject_Enemy_DopperuB : public cDoppelganger {
public:
    cObject_Enemy_DopperuB() { type = TYPE_DOPPEL_MIRROR; }
    void Update() override { updateFromInput(true); }
    void Interact() override { interactWithTerrain(TYPE_DOPPEL_MIRROR); }
};
