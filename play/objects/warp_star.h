// Warps, star blocks and stars. A warp sends a mover that arrives exactly on it to its partner of
// the same type; a star block made by the heroine settles into a solid block unless something else
// lies under it; stars are what a stage is cleared by collecting.
#pragma once

#include "play/object_base.h"

class cObject_Warp : public cObjectBase {
public:
    int32_t partnerX = 0;  // the partner's previous position, copied every scan; (0, 0) unpaired
    int32_t partnerY = 0;
    int32_t returnLatch = 0;  // set while a mover stands on the partner: no teleport this scan

    cObject_Warp() { type = TYPE_WARP_FIRST; }
    void Interact() override;
    void Draw() override;
};

// Type 800 while new, 101 once solid.
class cObject_StarPall : public cObjectBase {
public:
    int32_t settleCount = 0;  // meetings with the heroine while new

    cObject_StarPall() { type = TYPE_NEW_STAR_BLOCK; }
    void Interact() override;
    void Draw() override;
};

class cObject_GetItem : public cObjectBase {
public:
    int32_t animCounter = 0;

    void Draw() override;
};
