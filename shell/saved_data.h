// The per-stage tables (records, par values, titles), the volumes, and their files under ./save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Three global arrays of 70 entries, one for each stage, share a single index, which stageIndex
// works out from a world and a stage. The load and write functions are declared beside them.
constexpr int32_t WORLDS = 10;
constexpr int32_t STAGES_PER_WORLD = 7;
constexpr int32_t STAGE_COUNT = WORLDS * STAGES_PER_WORLD;

struct StageRecord {
    int32_t tries = 0;
    int32_t clears = 0;
    int32_t bestMoves = 0;
    int32_t bestRank = 0;
    int32_t bestSeconds = 0;
};

struct StageTitle {
    char name[64];
    char description[256];
    StageTitle();
};

struct VolumeSettings {
    int32_t bgmVolume = 100;
    int32_t seVolume = 100;
};

extern StageRecord g_stageRecords[STAGE_COUNT];
extern int32_t g_parTable[STAGE_COUNT];
extern StageTitle g_stageTitles[STAGE_COUNT];

// Both numbers count from 1: (1, 1) gives 0, (2, 1) gives 7 and (10, 7) gives 69, the last entry.
// Nothing is checked here, so callers must keep to worlds 1 to 10 and stages 1 to 7.
inline int32_t stageIndex(int32_t world, int32_t stage) { return (world - 1) * 7 + (stage - 1); }

void loadSaveData();
void writeSaveData();
void loadRankData();
void loadVolume();
void writeVolume();
void loadTitleData();
std::vector<std::string> parseTitleLine(const std::string& line);
std::vector<std::string> splitString(const std::string& text, const std::string& separators);
StageRecord* getStageRecord(int32_t world, int32_t stage);
