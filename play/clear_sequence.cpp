// The clear sequence: the objects stand still while the result panel comes in; a confirm records
// the clear once and saves it, then leaves for the stage select, or first shows the next-world
// picture with its own music when this clear brought the world to six cleared stages.
#include "play/clear_sequence.h"

#include <algorithm>

#include "menus/stage_select_state.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "play/stage_effects.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

namespace {
constexpr int32_t RECORD_CAP = 99;
constexpr int32_t CLEARS_BEFORE_OPENING = 5;  // the sixth cleared stage opens the next world

const char* const NEXT_WORLD_PICTURES[WORLDS] = {
    "img/nextworld01.png", "img/nextworld02.png", "img/nextworld03.png", "img/nextworld04.png",
    "img/nextworld05.png", "img/nextworld06.png", "img/nextworld07.png", "img/nextworld08.png",
    "img/nextworld09.png", "img/nextworld10.png",
};

bool confirmPressed() { return (g_inputPressed & BUTTON_CONFIRM) != 0; }

bool anyNextWorldFlag() {
    return std::any_of(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags),
                       [](uint8_t flag) { return flag != 0; });
}

int32_t raisedToCap(int32_t count) { return count < RECORD_CAP ? count + 1 : count; }

void recordClear() {
    PlayState& play = g_playState;
    const int32_t world = g_stageSelect.world;
    play.clears = raisedToCap(play.clears);
    if (g_stageSelect.clearedCount == CLEARS_BEFORE_OPENING && play.clears == 1 && world >= 1 &&
        world <= WORLDS)
        g_nextWorldFlags[world - 1] = 1;

    StageRecord* record = getStageRecord(world, g_stageSelect.cursor);
    // A stored 0 means no best yet, so a clear's 0 (a stage file that could not be read clears at
    // once, and a fast clear can take 0 seconds) is never put over a best.
    if (play.moves != 0 && (record->bestMoves == 0 || record->bestMoves > play.moves))
        play.bestMoves = play.moves;
    if (play.seconds != 0 && (record->bestSeconds == 0 || record->bestSeconds > play.seconds))
        play.bestSeconds = play.seconds;
    play.tries = raisedToCap(play.tries);
    *record = {play.tries, play.clears, play.bestMoves, play.bestRank, play.bestSeconds};
    writeSaveData();
    countOpenWorlds(&g_stageSelect);
}

void leaveForStageSelect() {
    g_playState.subState = PLAY_RUNNING;
    freeStageObjects();
    g_stageSelect.portrait = PORTRAIT_CLEARED;
    g_scene = SCENE_STAGE_SELECT;
    g_stageSelect.worldsOpen = std::max(g_stageSelect.worldsOpen, g_stageSelect.world);
    changeMusic("BGM/BGM02.ogg");
}

void startNextWorldScreen() {
    const int32_t world = g_stageSelect.world;
    g_playState.resultCounter = NEXT_WORLD_START;
    // Shown only while the picture is up; leaving recounts the open worlds from the records.
    if (g_stageSelect.worldsOpen == world && world < WORLDS) g_stageSelect.worldsOpen = world + 1;
    changeMusic("BGM/NextWorld.ogg");
    for (int32_t w = 1; w <= WORLDS; ++w)
        if (g_nextWorldFlags[w - 1]) loadSprite(SPRITE_NEXTWORLD, nextWorldPicture(w));
}

}  // namespace

bool nextWorldScreenShows() { return anyNextWorldFlag(); }

void dropNextWorldScreen() {
    if (!anyNextWorldFlag()) return;
    std::fill(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags), uint8_t{0});
    releaseSprite(SPRITE_NEXTWORLD);
    countOpenWorlds(&g_stageSelect);
}

void leaveNextWorldScreen() {
    dropNextWorldScreen();
    leaveForStageSelect();
}

const char* nextWorldPicture(int32_t world) { return NEXT_WORLD_PICTURES[std::clamp(world, 1, WORLDS) - 1]; }

bool runClearSequence() {
    PlayState& play = g_playState;
    const bool confirm = confirmPressed();

    bool counting = true;
    if (anyNextWorldFlag() && confirm) {
        if (play.resultCounter > NEXT_WORLD_LEAVE) {
            leaveNextWorldScreen();
            return true;
        }
        // A press right after the screen opened only arms the next one.
        if (play.resultCounter < NEXT_WORLD_LEAVE) {
            play.resultCounter = NEXT_WORLD_EARLY_PRESS;
            counting = false;
        }
    }
    if (counting) {
        if (play.resultCounter < RESULT_COUNT_LIMIT) ++play.resultCounter;
        if (play.resultCounter > 1000) ++play.resultCounter;
    }

    play.subState = PLAY_CLEARED;
    for (cEffectObjectBase* effect : g_effectList)
        if (effect->id == EFFECT_RESULT_PANEL) effect->state = EFFECT_ACTIVE;

    // An impatient press holds the confirm back a little, so the panel can be read.
    if (confirm && play.resultCounter < RESULT_FIRST_CONFIRM) play.resultCounter = RESULT_EARLY_PRESS;
    if (confirm && play.resultCounter > RESULT_FIRST_CONFIRM && play.resultCounter < RESULT_RECORD_BOUND) {
        recordClear();
        if (anyNextWorldFlag())
            startNextWorldScreen();
        else
            leaveForStageSelect();
        return true;
    }
    return false;
}
