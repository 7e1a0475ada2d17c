// The choice of world and stage, the portrait, and the world-opening rule.
#pragma once

#include <cstdint>

constexpr int32_t PORTRAIT_NORMAL = 0;
constexpr int32_t PORTRAIT_CLEARED = 1;
constexpr int32_t PORTRAIT_FAILED = 2;

struct StageSelectState {
    uint32_t cursorAngle = 0;
    int32_t world = 1;
    int32_t cursor = 1;
    int32_t portrait = PORTRAIT_NORMAL;
    int32_t clearedCount = 0;
    int32_t worldsOpen = 1;
};

extern StageSelectState g_stageSelect;
extern uint8_t g_nextWorldFlags[10];

void countOpenWorlds(StageSelectState* state);

// The music that plays while a stage of the world (1 to 10) is played.
const char* worldMusic(int32_t world);
