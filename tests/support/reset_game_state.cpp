// Program-start values of the game's globals. Platform handles (sprites, sounds) and the effects,
// which live for the whole run, are left alone.
#include "tests/support/reset_game_state.h"

#include <algorithm>
#include <iterator>

#include "menus/stage_select_state.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/saved_data.h"

void resetGameState() {
    deleteAllObjects();
    g_interactIndex = 0;
    g_scanIndex = 0;
    g_playState = PlayState{};
    g_stageSelect = StageSelectState{};
    std::fill(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags), uint8_t(0));
    std::fill(std::begin(g_stageRecords), std::end(g_stageRecords), StageRecord{});
    std::fill(std::begin(g_parTable), std::end(g_parTable), 0);
    g_scene = SCENE_TITLE;
    g_titleReady = 0;
    g_stageSelectReady = 0;
    g_inputPrevious = g_inputCurrent = g_inputFree = g_inputPressed = g_inputHeld = g_inputReleased = 0;
    std::fill(std::begin(g_keyCodes), std::end(g_keyCodes), uint8_t(0));
    std::fill(std::begin(g_padButtons), std::end(g_padButtons), uint8_t(0));
}
