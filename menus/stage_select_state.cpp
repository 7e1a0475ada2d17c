// The choice of world and stage, and the world-opening rule: six cleared stages of a world open the
// next; the tenth world also asks for twenty stages of the first nine ranked 1 or 2.
#include "menus/stage_select_state.h"

#include <algorithm>

#include "shell/saved_data.h"

StageSelectState g_stageSelect;
uint8_t g_nextWorldFlags[10] = {};

namespace {

// Music of each world, 1 to 10.
constexpr const char* WORLD_MUSIC[WORLDS] = {
    "BGM/stageBGM01.ogg", "BGM/stageBGM03.ogg", "BGM/stageBGM02.ogg", "BGM/stageBGM01.ogg",
    "BGM/stageBGM04.ogg", "BGM/stageBGM02.ogg", "BGM/stageBGM03.ogg", "BGM/stageBGM01.ogg",
    "BGM/stageBGM02.ogg", "BGM/stageBGM04.ogg",
};

constexpr int32_t STAGES_TO_OPEN = 6;
constexpr int32_t WELL_RANKED_FOR_LAST_WORLD = 20;

int32_t clearedStages(int32_t world) {
    int32_t cleared = 0;
    for (int32_t s = 1; s <= STAGES_PER_WORLD; ++s) {
        if (g_stageRecords[stageIndex(world, s)].clears >= 1) ++cleared;
    }
    return cleared;
}

int32_t wellRankedStages(int32_t lastWorld) {
    int32_t count = 0;
    for (int32_t i = 0; i < stageIndex(lastWorld + 1, 1); ++i) {
        const int32_t rank = g_stageRecords[i].bestRank;
        if (rank == 1 || rank == 2) ++count;
    }
    return count;
}

}  // namespace

void countOpenWorlds(StageSelectState* state) {
    // The highest world of 1 to 8 with a cleared stage counts, not a chain of worlds.
    int32_t open = 1;
    for (int32_t w = 1; w <= 8; ++w) {
        const int32_t cleared = clearedStages(w);
        if (cleared > 0) open = w;
        if (cleared >= STAGES_TO_OPEN) open = w + 1;
    }
    if (open == 9 && clearedStages(9) >= STAGES_TO_OPEN &&
        wellRankedStages(9) >= WELL_RANKED_FOR_LAST_WORLD) {
        open = 10;
    }
    state->worldsOpen = open;
}

const char* worldMusic(int32_t world) { return WORLD_MUSIC[std::clamp(world, 1, WORLDS) - 1]; }
