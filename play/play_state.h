// The state of the current attempt at a stage, and the fourteen sounds of play.
#pragma once

#include <cstdint>

#include "platform/luna.h"
#include "shell/saved_data.h"

constexpr int32_t PLAY_RUNNING = 0;
constexpr int32_t PLAY_PAUSED = 1;
constexpr int32_t PLAY_CLEARED = 2;

constexpr int32_t MAX_FRAMES = 59940;  // 999 seconds

struct PlayState {
    int32_t moves = 0;
    int32_t starsLeft = 0;
    int32_t subState = PLAY_RUNNING;
    uint8_t alive = 1;
    char stagePath[32] = {};
    int32_t frames = 0;
    int32_t seconds = 0;
    int32_t resultCounter = 0;
    int32_t tries = 0;
    int32_t clears = 0;
    int32_t bestMoves = 0;
    int32_t bestRank = 0;
    int32_t bestSeconds = 0;
    VolumeSettings volume;
    int32_t pauseCursor = 0;
    int32_t pausePanelX = -400;
};

extern PlayState g_playState;

enum PlaySound : int32_t {
    SE_FLOORMAKE,
    SE_GETSTAR,
    SE_STAGECLEAR,
    SE_SPRING,
    SE_WARP,
    SE_HAIRAMAKE,
    SE_TONKACHIMOVE,
    SE_GAMEOVER,
    SE_BREAK,
    SE_ENEMYDIE,
    SE_SWITCH,
    SE_HIT,
    SE_BLOCKPUSH,
    SE_CRASH,
    PLAY_SOUND_COUNT
};

extern LunaSoundHandle g_playSe[PLAY_SOUND_COUNT];
extern const char* const PLAY_SOUND_FILES[PLAY_SOUND_COUNT];

// Plays a sound of play once on layer 0, as every stage object does.
void playSe(int32_t sound);
