// The ground of a stage: sea, floors, walls, holes, conveyors, ice, spikes, springs, arrow floors,
// the crumbling floor and the colour switches with their blocks. Most of them only matter through
// the reactions of the objects that meet them; the four with a behaviour of their own say so.
#pragma once

#include "play/object_base.h"

// Sea: invisible, blocks walkers, is filled by push blocks; also what a crumbling floor leaves.
class cObject_Umi : public cObjectBase {};

class cObject_NormalGround : public cObjectBase {
public:
    void Draw() override;
};

class cObject_Block01 : public cObjectBase {
public:
    void Draw() override;
};

class cObject_hole : public cObjectBase {
public:
    void Draw() override;
};

class cObject_Belt : public cObjectBase {
public:
    cObject_Belt() { type = TYPE_BELT_DOWN; }
    void Draw() override;
};

class cObject_Slip : public cObjectBase {
public:
    void Draw() override;
};

// State 0 is drawn, state 1 invisible; both block and break alike.
class cObject_Toge : public cObjectBase {
public:
    cObject_Toge() { type = TYPE_SPIKE; }
    void Draw() override;
};

class cObject_TileGround : public cObjectBase {
public:
    void Draw() override;
};

class cObject_ToumeiTileGround : public cObjectBase {};

// Spring. Its state is the way it faces (2, 4, 6, 8), plus 10 while sprung.
class cObject_Bane : public cObjectBase {
public:
    int32_t springFrame = 0;  // frames of the sprung animation drawn so far

    cObject_Bane() { type = TYPE_SPRING; }
    void Draw() override;
};

class cObject_Arrow : public cObjectBase {
public:
    cObject_Arrow() { type = TYPE_ARROW_DOWN; }
    void Draw() override;
};

// Crumbling floor. Its state is the type of the walker that stood on it (0 untagged); once that
// walker has left it, the floor turns into sea.
class cObject_Brake : public cObjectBase {
public:
    void Interact() override;
    void Draw() override;
};

// Colour switch, 0 off or 1 on; toggled by the heroine arriving on it. latch keeps her from
// toggling it again until she has stood somewhere else.
class cObject_ColorSwitch : public cObjectBase {
public:
    cObject_ColorSwitch() { type = TYPE_SWITCH_FIRST; }
    void Interact() override;
    void Draw() override;
};

// Colour block, 0 open or 1 solid: mirrors the switch whose type is its own minus 10.
class cObject_ColorSwitchBlock : public cObjectBase {
public:
    void Interact() override;
    void Draw() override;
};
