// The start banner that crosses the screen when a stage begins, the result panel that slides in on
// a clear with its seconds, moves and rank stamp, and the world background under the field.
#include "play/stage_effects.h"

#include <algorithm>

#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "play/screen_quads.h"
#include "shell/input.h"
#include "shell/saved_data.h"

EffectList g_effectList;

namespace {
constexpr int32_t BANNER_START_X = -570;
constexpr int32_t BANNER_STEP = 8;
constexpr int32_t BANNER_W = 512;
constexpr int32_t BANNER_H = 149;

constexpr int32_t PANEL_STEP = 20;
constexpr int32_t PANEL_SHOW_SECONDS = 60;
constexpr int32_t PANEL_SHOW_MOVES = 75;
constexpr int32_t PANEL_SHOW_STAMP = 90;

constexpr int32_t PANEL_DIGIT_X = 640;  // digits stand right of the panel on its sheet
constexpr int32_t PANEL_DIGIT_W = 30;
constexpr int32_t PANEL_DIGIT_H = 28;
constexpr int32_t SECONDS_ROW = 0;
constexpr int32_t MOVES_ROW = 28;

constexpr int32_t STAMP_PITCH = 87;  // the stamps of ranks 5 down to 1, left to right
constexpr int32_t STAMP_Y = 480;
constexpr int32_t STAMP_W = 81;
constexpr int32_t STAMP_H = 75;

constexpr int32_t BACKGROUND_W = 560;
constexpr int32_t BACKGROUND_H = 480;
constexpr int32_t BACKGROUND_COLUMNS = 3;

bool confirmPressed() { return (g_inputPressed & BUTTON_CONFIRM) != 0; }

void queuePanelNumber(int32_t value, int32_t row, int32_t y) {
    const ThreeDigits d = splitThreeDigits(value);
    const int32_t cells[3] = {d.hundreds, d.tens, d.units};
    for (int32_t i = 0; i < 3; ++i)
        queueCell(SPRITE_STAGECLEAR, PANEL_DIGIT_X + PANEL_DIGIT_W * cells[i], row, PANEL_DIGIT_W,
                  PANEL_DIGIT_H, 200 + PANEL_DIGIT_W * i, y);
}
}  // namespace

int32_t rankForMoves(int32_t moves, int32_t par) {
    // Sums in 64 bits: a par read from a damaged rank file must not overflow.
    const int64_t m = moves;
    const int64_t p = par;
    if (m < p) return 1;
    if (m == p) return 2;
    if (m < p + p / 5) return 3;
    if (m < 2 * p) return 4;
    return 5;
}

int32_t bestRankAfterClear(int32_t rank, int32_t storedBest, int32_t workingBest) {
    if (rank == 1) return 1;
    if (storedBest == 0 || storedBest > rank) return rank;
    return workingBest;
}

int32_t parForStage(int32_t world, int32_t stage) {
    world = std::clamp(world, 1, WORLDS);
    stage = std::clamp(stage, 1, STAGES_PER_WORLD);
    return g_parTable[stageIndex(world, stage)];
}

void cEffectStageStart::Update() {
    const int32_t entry = state;
    if (entry == EFFECT_RESET) {
        counter = 0;
        x = BANNER_START_X;
        visible = 0;
    }
    if (entry == EFFECT_ACTIVE) {
        x += BANNER_STEP;
        visible = 1;
        if (x > 640) state = EFFECT_RESET;
    }
}

void cEffectStageStart::Draw() { queueCell(SPRITE_STAGEEFFECT, 0, 0, BANNER_W, BANNER_H, x, y); }

void cEffectStageClearBase::Update() {
    const int32_t entry = state;
    if (entry == EFFECT_RESET) {
        counter = 0;
        visible = 0;
    }
    if (entry == EFFECT_ACTIVE) {
        ++counter;
        visible = 1;
        if (x > 0) x -= PANEL_STEP;
        if (confirmPressed()) x = 0;
    }
}

void cEffectStageClearBase::Draw() {
    // Right after a restart the flag can still be set for a frame while the panel is reset.
    if (state != EFFECT_ACTIVE) return;
    queueCell(SPRITE_STAGECLEAR, 0, 0, 640, 480, x, y);

    // A confirm while the panel comes in shows all of it at once.
    if (confirmPressed() && counter < PANEL_SHOW_STAMP) counter = PANEL_SHOW_STAMP;
    if (counter >= PANEL_SHOW_MOVES) queuePanelNumber(g_playState.moves, MOVES_ROW, 240);
    if (counter >= PANEL_SHOW_SECONDS) queuePanelNumber(g_playState.seconds, SECONDS_ROW, 170);

    const int32_t world = g_stageSelect.world;
    const int32_t stage = g_stageSelect.cursor;
    const int32_t rank = rankForMoves(g_playState.moves, parForStage(world, stage));
    g_playState.bestRank =
        bestRankAfterClear(rank, getStageRecord(world, stage)->bestRank, g_playState.bestRank);

    if (counter >= PANEL_SHOW_STAMP)
        queueCell(SPRITE_STAGECLEAR, STAMP_PITCH * (5 - rank), STAMP_Y, STAMP_W, STAMP_H, 220, 320);
}

void cStageBase::Draw() {
    // Worlds outside 1..10 never reach play; show the nearest world's picture.
    const int32_t cell = std::clamp(g_stageSelect.world, 1, WORLDS) - 1;
    const LunaRect src{float(BACKGROUND_W * (cell % BACKGROUND_COLUMNS)),
                       float(BACKGROUND_H * (cell / BACKGROUND_COLUMNS)), float(BACKGROUND_W),
                       float(BACKGROUND_H)};
    const LunaRect dst{0, 0, float(BACKGROUND_W), float(BACKGROUND_H)};
    LunaSprite::QueueQuad(spriteOf(SPRITE_STAGEBG), dst, PLAY_DEPTH, OPAQUE_WHITE, src);
}

void updateEffects() {
    for (cEffectObjectBase* e : g_effectList) e->Update();
}

void drawEffects() {
    for (cEffectObjectBase* e : g_effectList)
        if (e->visible == 1) e->Draw();
}
