// The side panel right of the field: stars left, world and stage, moves, best moves and seconds;
// the next-world picture over everything while that screen shows; and the pause menu's three parts.
#include "play/play_hud.h"

#include <algorithm>

#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "play/screen_quads.h"
#include "shell/saved_data.h"

namespace {
constexpr int32_t DIGIT_W = 15;
constexpr int32_t DIGIT_H = 24;
constexpr int32_t ROW_WORLD_STAGE = 24;
constexpr int32_t ROW_STARS = 48;
constexpr int32_t ROW_MOVES = 72;
constexpr int32_t ROW_BEST_MOVES = 96;
constexpr int32_t ROW_SECONDS = 120;
constexpr int32_t DASH_X = 245;
constexpr int32_t WORLD_TEN_CELL = 10;

void queueDigit(int32_t digit, int32_t row, int32_t dx, int32_t dy) {
    queueCell(SPRITE_MAIN, hudDigitX(digit), row, DIGIT_W, DIGIT_H, dx, dy);
}

void queueHudNumber(int32_t value, int32_t row, int32_t dy) {
    const ThreeDigits d = splitThreeDigits(value);
    queueDigit(d.hundreds, row, 580, dy);
    queueDigit(d.tens, row, 598, dy);
    queueDigit(d.units, row, 616, dy);
}

bool nextWorldShowing() {
    return std::any_of(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags),
                       [](uint8_t flag) { return flag == 1; });
}
}  // namespace

void drawPlayHud(PlayState* state) {
    const int32_t world = g_stageSelect.world;
    const int32_t stage = g_stageSelect.cursor;

    queueCell(SPRITE_MAIN, 0, 0, 80, 480, 560, 0);
    queueDigit(state->starsLeft, ROW_STARS, 593, 102);
    queueDigit(std::min(world, WORLD_TEN_CELL), ROW_WORLD_STAGE, 572, 40);
    queueCell(SPRITE_MAIN, DASH_X, ROW_WORLD_STAGE, DIGIT_W, DIGIT_H, 592, 40);
    queueDigit(stage, ROW_WORLD_STAGE, 612, 40);
    queueHudNumber(state->moves, ROW_MOVES, 174);
    // The stored best: the best before this attempt, and after a confirmed clear the new one.
    queueHudNumber(getStageRecord(world, stage)->bestMoves, ROW_BEST_MOVES, 232);
    state->seconds = state->frames / 60;
    queueHudNumber(state->seconds, ROW_SECONDS, 310);

    if (nextWorldShowing()) queueCell(SPRITE_NEXTWORLD, 0, 0, 640, 480, 0, 0);
}

void drawPauseMenu(PlayState* state) {
    queueCell(SPRITE_STAGECLEAR, 640, 56, 356, 216, state->pausePanelX, 0);
    queueCell(SPRITE_STAGECLEAR, 640, 272, 366, 209, 100, 167);
    queueCell(SPRITE_STAGECLEAR, 640, 481, 384, 64, 100, 157 + 72 * state->pauseCursor);
}
