// The three effects of the play screen: the start banner, the result panel and the world
// background. Created once, they live until the program ends. Also the rank of a clear.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t EFFECT_BACKGROUND = 10;
constexpr int32_t EFFECT_START_BANNER = 100;
constexpr int32_t EFFECT_RESULT_PANEL = 101;

// States of the banner and the panel.
constexpr int32_t EFFECT_ACTIVE = 1;
constexpr int32_t EFFECT_RESET = 100;

class cEffectObjectBase {
public:
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t state = 0;
    uint8_t visible = 0;

    virtual ~cEffectObjectBase() = default;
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

// The rank 1 (best) to 5 of a clear in `moves` on a stage of par `par`: below par, at par, below
// par plus a fifth, below twice par, otherwise.
int32_t rankForMoves(int32_t moves, int32_t par);

// The best rank to keep after a clear of rank `rank`, given the stage's stored best (0: none) and
// the attempt's working best: the better of stored and new; a rank 1 always wins.
int32_t bestRankAfterClear(int32_t rank, int32_t storedBest, int32_t workingBest);

// The par of a stage, world and stage clamped into the tables.
int32_t parForStage(int32_t world, int32_t stage);
