// Enemies that walk on their own at two pixels a frame and kill the heroine on touch: one that
// turns back at every obstacle, and two that keep a wall on their left or right hand.
#pragma once

#include <cstdint>

#include "play/object_base.h"

class cObject_Enemy_Ouhuku : public cObjectBase {
public:
    int32_t animCounter = 0;

    cObject_Enemy_Ouhuku() { type = TYPE_ENEMY_BACK_FORTH; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
    void TurnBack();
};

// The two wall followers share one update and differ in their wall side and turning tables.
class cObject_Enemy_Kabeleft : public cObjectBase {
public:
    int32_t animCounter = 0;
    uint8_t wallAlongside = 0;
    uint8_t blocked = 0;

    cObject_Enemy_Kabeleft() { type = TYPE_ENEMY_LEFT_HAND; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
    void Turn();
};

class cObject_Enemy_Kaberight : public cObjectBase {
public:
    int32_t animCounter = 0;
    uint8_t wallAlongside = 0;
    uint8_t blocked = 0;

    cObject_Enemy_Kaberight() { type = TYPE_ENEMY_RIGHT_HAND; }
    void Update() override;
    void SavePosition() override { copyPosition(); }
    void Interact() override;
    void Draw() override;
    void Turn();
};
