// Every global a test may leave changed, put back. Platform handles are only forgotten, not
// released: the platform's Shutdown frees what it made.
#include "tests/support/reset_game_state.h"

#include <algorithm>
#include <iterator>

#include "menus/key_config.h"
#include "menus/stage_select_state.h"
#include "menus/title.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "play/stage_effects.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

namespace {

// Zeroes the flags and input words and empties the lookup tables. Because g_playResourcesLoaded
// drops to 0 here too, a caller that keeps its play resources has to set it again afterwards, as
// restorePlayResources does.
void resetShell() {
    g_scene = SCENE_TITLE;
    g_titleReady = 0;
    g_stageSelectReady = 0;
    g_playResourcesLoaded = 0;
    g_inputPrevious = g_inputCurrent = 0;
    g_inputFree = g_inputPressed = g_inputHeld = g_inputReleased = 0;
    std::fill(std::begin(g_keyCodes), std::end(g_keyCodes), 0);
    std::fill(std::begin(g_padButtons), std::end(g_padButtons), 0);
    initResourceTables();
    // Forty slots, numbered 0 to 39, exist after a reset, so a test may index the table without
    // loading a sprite first.
    g_spriteTable.resize(40);
    g_bgm = g_seMenuFocus = g_seBook = LUNA_NO_SOUND;
}

void resetRecords() {
    std::fill(std::begin(g_stageRecords), std::end(g_stageRecords), StageRecord{});
    std::fill(std::begin(g_parTable), std::end(g_parTable), 0);
    std::fill(std::begin(g_stageTitles), std::end(g_stageTitles), StageTitle{});
}

void resetPlay() {
    deleteAllObjects();
    g_interactIndex = 0;
    g_scanIndex = 0;
    g_playState = PlayState{};
    std::fill(std::begin(g_playSe), std::end(g_playSe), LUNA_NO_SOUND);
}

void resetMenus() {
    g_stageSelect = StageSelectState{};
    std::fill(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags), 0);
    g_titleState = TitleState{};
    g_keyConfigCursor = 0;
    g_keyConfigWaiting = 0;
    g_keyConfigDebounce = 0;
}

}  // namespace

// Leaves g_effectList untouched, so the effects made with the play resources are still there for
// the next test.
void resetGameState() {
    resetShell();
    resetRecords();
    resetPlay();
    resetMenus();
}

// Clears the list after deleting its effects, so no dangling pointers stay behind and a second
// call finds nothing to delete.
void releaseGameStateAtExit() {
    resetGameState();
    for (cEffectObjectBase* effect : g_effectList) delete effect;
    g_effectList.clear();
}
