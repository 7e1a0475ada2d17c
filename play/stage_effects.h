// The three effects of the play screen: the start banner, the result panel and the world
// background. Created once, they live until the program ends.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t EFFECT_BACKGROUND = 10;
constexpr int32_t EFFECT_START_BANNER = 100;
constexpr int32_t EFFECT_RESULT_PANEL = 101;

class cEffectObjectBase {
public:
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t state = 0;
    uint8_t visible = 0;

    void Init(const int& nx, const int& ny) {
        x = nx;
        y = ny;
    }
    virtual void Update() {}
    virtual void Draw() {}
};

class cEffectStageStart : public cEffectObjectBase {
public:
    int32_t counter = 0;
    void Update() override;
    void Draw() override;
};

class cEffectStageClearBase : public cEffectObjectBase {
public:
    int32_t counter = 0;
    void Update() override;
    void Draw() override;
};

class cStageBase : public cEffectObjectBase {
public:
    void Draw() override;
};

using EffectList = std::vector<cEffectObjectBase*>;
extern EffectList g_effectList;

void updateEffects();
void drawEffects();
