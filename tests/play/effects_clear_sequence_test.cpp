// The clear sequence: its clock and confirms, the record it writes once, the next-world screen
// with its flags, pictures and open worlds, and the music of each phase.
#include "menus/stage_select_state.h"
#include "play/clear_sequence.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/play/effects_fixture.h"
#include "tests/support/captured_stdout.h"

namespace {

// Drives runClearSequence() directly, one call per frame, so g_playState.resultCounter is the
// clock that the tests steer by. A test usually sets up a stage with playStage(), runs the clock
// to the frame before the one it wants, then presses a button and checks the record, the scene,
// the flags and the music. The state is global, so table cases call restart() before they set
// anything up.
class ClearSequence : public EffectsTest {
protected:
    // Plays one frame of the sequence with the given buttons pressed (0: none).
    void frame(uint32_t pressed = 0) {
        // The input words keep what they were last given, so an unpressed frame has to release the
        // buttons; otherwise the press of the frame before would count again.
        if (pressed)
            pressButtons(pressed);
        else
            releaseAllButtons();
        runClearSequence();
    }
    // Runs unpressed frames until the clock reads `counter`.
    void runUntil(int32_t counter) {
        // The guard ends the loop when the clock never gets there, as it stops at 300 in the
        // result phase. The assertion then fails, but it only returns from this helper: the
        // calling test goes on.
        for (int32_t guard = 0; g_playState.resultCounter < counter && guard < 2000; ++guard) frame();
        ASSERT_EQ(g_playState.resultCounter, counter);
    }
    // Plays a stage with a stored record: the working copies as the stage select leaves them.
    void playStage(int32_t world, int32_t stage, StageRecord stored, int32_t moves, int32_t seconds) {
        g_stageSelect.world = world;
        g_stageSelect.cursor = stage;
        *getStageRecord(world, stage) = stored;
        // The working copies start equal to the stored record. A test that needs them to differ
        // changes one after this call.
        g_playState.tries = stored.tries;
        g_playState.clears = stored.clears;
        g_playState.bestMoves = stored.bestMoves;
        g_playState.bestRank = stored.bestRank;
        g_playState.bestSeconds = stored.bestSeconds;
        g_playState.moves = moves;
        g_playState.seconds = seconds;
        // Sixty frames make a second, so the frame count agrees with the seconds.
        g_playState.frames = seconds * 60;
    }
    // Runs the result phase to its first counting confirm.
    void confirmClear() {
        // The press falls in the frame that counts to 101, well past 90, where a confirm begins to
        // count.
        runUntil(100);
        frame(BUTTON_CIRCLE);
    }
    static StageRecord recordInSaveFile(int32_t world, int32_t stage) {
        // The record in memory is blanked before the load, so what is read can only come from the
        // file. Afterwards this one record is put back; whatever else the load changed stays
        // changed.
        const StageRecord kept = *getStageRecord(world, stage);
        *getStageRecord(world, stage) = {};
        loadSaveData();
        const StageRecord read = *getStageRecord(world, stage);
        *getStageRecord(world, stage) = kept;
        return read;
    }
    // Clears stages 1..count of a world with the given rank.
    static void clearStages(int32_t world, int32_t count, int32_t rank = 3) {
        // The fields are tries, clears, best moves, best rank and best seconds. A lower rank is
        // the better one, so the default 3 is a middling clear.
        for (int32_t s = 1; s <= count; ++s) *getStageRecord(world, s) = {1, 1, 10, rank, 10};
    }
    static bool anyFlag() {
        for (uint8_t f : g_nextWorldFlags)
            if (f) return true;
        return false;
    }
};

TEST_F(ClearSequence, FirstFrameFreezesPlayAndShowsThePanel) {
    frame();
    EXPECT_EQ(g_playState.resultCounter, 1);
    EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
    EXPECT_EQ(panel->state, EFFECT_ACTIVE);
    EXPECT_EQ(banner->state, EFFECT_ACTIVE) << "only the panel is switched on";
    runUntil(300);
    // runUntil() returns as soon as the clock reads 300, so it takes one more frame to show that
    // it does not go on to 301.
    frame();
    EXPECT_EQ(g_playState.resultCounter, 300) << "the result phase stops counting at 300";
    EXPECT_EQ(g_scene, SCENE_PLAY);
}

TEST_F(ClearSequence, EarlyConfirmGoesBackTo70AndOnlyPressesCount) {
    playStage(1, 1, {}, 12, 30);
    // Each frame counts before it judges the press: from 84 the press is judged at 85, and from 89
    // further down at exactly 90.
    runUntil(84);
    frame(BUTTON_CIRCLE);
    EXPECT_EQ(g_playState.resultCounter, 70) << "a press at 85 goes back to 70";
    // Five frames bring the clock from 70 to 75, the press at 76 sends it back to 70, and the
    // fourteen frames left end at 84. Without the second return it would read 90.
    for (int32_t i = 0; i < 20; ++i) frame(i == 5 ? BUTTON_SQUARE : 0);
    EXPECT_EQ(g_playState.resultCounter, 70 + 20 - 6) << "a second early press goes back again";

    runUntil(89);
    frame(BUTTON_SQUARE);
    EXPECT_EQ(g_playState.resultCounter, 90) << "a press at exactly 90 does nothing";
    EXPECT_EQ(g_scene, SCENE_PLAY);
    EXPECT_EQ(getStageRecord(1, 1)->clears, 0);

    for (int32_t i = 0; i < 30; ++i) {
        // Held buttons are down in the frame before as well, so they make no press, although these
        // thirty frames all lie past 90, where a press would confirm.
        holdButtons(BUTTON_CIRCLE);
        runClearSequence();
    }
    EXPECT_EQ(g_scene, SCENE_PLAY) << "holding the confirm button confirms nothing";
    EXPECT_EQ(getStageRecord(1, 1)->clears, 0);

    frame(BUTTON_CIRCLE);
    EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
    EXPECT_EQ(getStageRecord(1, 1)->clears, 1);
}

TEST_F(ClearSequence, ConfirmAt91RecordsAndLeavesForTheStageSelect) {
    playStage(3, 5, {4, 1, 20, 3, 90}, 18, 75);
    g_stageSelect.worldsOpen = 3;
    // Set after playStage(), which left the stored 3 here. The 2 has to reach both the record and
    // the file.
    g_playState.bestRank = 2;  // what the result panel left
    // Makes sure there are objects to free, or the check for an empty list after the confirm would
    // prove nothing.
    ASSERT_FALSE(g_objectList.empty());
    runUntil(90);
    // Drops the sounds logged so far, so that the music found below was started by the confirm.
    LunaTesting::ClearSoundCalls();
    frame(BUTTON_SQUARE);

    const StageRecord& r = *getStageRecord(3, 5);
    EXPECT_EQ(r.tries, 5);
    EXPECT_EQ(r.clears, 2);
    EXPECT_EQ(r.bestMoves, 18);
    EXPECT_EQ(r.bestRank, 2);
    EXPECT_EQ(r.bestSeconds, 75);
    const StageRecord saved = recordInSaveFile(3, 5);
    EXPECT_EQ(saved.tries, 5);
    EXPECT_EQ(saved.clears, 2);
    EXPECT_EQ(saved.bestMoves, 18);
    EXPECT_EQ(saved.bestRank, 2);
    EXPECT_EQ(saved.bestSeconds, 75);

    EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_CLEARED);
    EXPECT_TRUE(g_objectList.empty());
    EXPECT_FALSE(anyFlag());
    EXPECT_EQ(musicCreated(), std::vector<std::string>{"BGM/BGM02.ogg"});
}

TEST_F(ClearSequence, TriesAndClearsStopAt99AndAreStillSaved) {
    // The two counters are capped separately: with 99 tries and 5 clears stored, the tries stay at
    // 99 while the clears go to 6.
    const struct {
        StageRecord stored;
        int32_t tries, clears;
    } cases[] = {
        {{99, 99, 10, 2, 10}, 99, 99},
        {{98, 98, 10, 2, 10}, 99, 99},
        {{99, 5, 10, 2, 10}, 99, 6},
        {{0, 0, 0, 0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        // A confirm frees the objects and leaves the play scene, so each case needs a fresh stage
        // and clock.
        restart();
        playStage(2, 2, c.stored, 10, 10);
        g_stageSelect.worldsOpen = 2;
        confirmClear();
        EXPECT_EQ(getStageRecord(2, 2)->tries, c.tries);
        EXPECT_EQ(getStageRecord(2, 2)->clears, c.clears);
        const StageRecord saved = recordInSaveFile(2, 2);
        EXPECT_EQ(saved.tries, c.tries);
        EXPECT_EQ(saved.clears, c.clears);
    }
}

TEST_F(ClearSequence, BestMovesAndSecondsAreReplacedOnlyWhenBetterOrNone) {
    const struct {
        int32_t storedMoves, moves, bestMoves;
        int32_t storedSeconds, seconds, bestSeconds;
    } cases[] = {
        {0, 40, 40, 0, 200, 200},     // nothing stored: always replaced
        {30, 25, 25, 100, 120, 100},  // fewer moves, more seconds: each judged on its own
        {30, 35, 30, 100, 80, 80},
        {30, 30, 30, 100, 100, 100},
        // 0 stands for none: a stage that loaded no star clears in 0 moves and 0 seconds, and a
        // clear within the first second takes 0 seconds; neither erases a best.
        {30, 0, 30, 100, 0, 100},
        {30, 5, 5, 100, 0, 100},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        restart();
        // One clear is stored in every case, so where a best is 0 it is the 0 itself that stands
        // for none, not a stage never cleared.
        playStage(1, 4, {3, 1, c.storedMoves, 4, c.storedSeconds}, c.moves, c.seconds);
        confirmClear();
        EXPECT_EQ(getStageRecord(1, 4)->bestMoves, c.bestMoves) << "stored " << c.storedMoves;
        EXPECT_EQ(getStageRecord(1, 4)->bestSeconds, c.bestSeconds) << "stored " << c.storedSeconds;
    }
}

TEST_F(ClearSequence, OnlyTheClearThatMakesSixClearedStagesSetsTheFlag) {
    const struct {
        int32_t clearedCount, storedClears;
        bool flag;
    } cases[] = {
        {5, 0, true},   // the sixth cleared stage
        {5, 1, false},  // a second clear of an already cleared stage
        {6, 0, false},  // the seventh
        {4, 0, false},
    };
    for (const auto& c : cases) {
        restart();
        playStage(4, 6, {2, c.storedClears, 0, 0, 0}, 10, 10);
        // Only the count is set and no records are made for the other cleared stages, so the flag
        // has to follow from this count and from the stored clears of the stage played.
        g_stageSelect.clearedCount = c.clearedCount;
        g_stageSelect.worldsOpen = 4;
        std::string log;
        {
            // The picture is recognised by its file name in the text printed during the confirm.
            // The block ends the capture before the checks below run.
            cCapturedStdout out;
            confirmClear();
            log = out.text();
        }
        // Flags are indexed from 0, so world 4 has flag 3.
        EXPECT_EQ(g_nextWorldFlags[3] == 1, c.flag) << "cleared " << c.clearedCount;
        EXPECT_EQ(g_scene, c.flag ? SCENE_PLAY : SCENE_STAGE_SELECT);
        EXPECT_EQ(log.find("img/nextworld04.png") != std::string::npos, c.flag);
        for (int32_t w = 0; w < 10; ++w)
            if (w != 3) {
                EXPECT_EQ(g_nextWorldFlags[w], 0);
            }
    }
}

TEST_F(ClearSequence, NextWorldScreenLeavesOnAPressFromTheFourthFrame) {
    // press frames counted from the confirm; -1: no press. The frame in which the screen is left.
    const struct {
        int32_t pressAt[2];
        int32_t leavesAt;
    } cases[] = {
        {{4, -1}, 4}, {{1, 2}, 2},  // an early press arms the next one
        {{2, 3}, 3},  {{3, 4}, 4},  // a press in the third frame does nothing
        {{3, 5}, 5},
    };
    for (const auto& c : cases) {
        restart();
        playStage(1, 6, {}, 10, 10);
        clearStages(1, 5);
        g_stageSelect.clearedCount = 5;
        confirmClear();
        // The frame numbers in the table count from here: f = 1 is the first frame after the
        // confirm.
        ASSERT_EQ(g_playState.resultCounter, 1058);
        ASSERT_EQ(g_scene, SCENE_PLAY);
        int32_t left = 0;
        // Stops at the frame that leaves the screen. If none of the eight does, left stays 0,
        // which matches no case.
        for (int32_t f = 1; f <= 8 && left == 0; ++f) {
            frame(f == c.pressAt[0] || f == c.pressAt[1] ? BUTTON_CIRCLE : 0);
            if (g_scene == SCENE_STAGE_SELECT) left = f;
        }
        EXPECT_EQ(left, c.leavesAt) << "presses " << c.pressAt[0] << ", " << c.pressAt[1];
        EXPECT_FALSE(anyFlag());
        EXPECT_EQ(g_spriteTable[SPRITE_NEXTWORLD].sprite, nullptr);
        EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_CLEARED);
        EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
        EXPECT_EQ(getStageRecord(1, 6)->tries, 1) << "the clear is recorded once";
        EXPECT_EQ(getStageRecord(1, 6)->clears, 1);
    }
}

TEST_F(ClearSequence, MusicOfEachPhase) {
    playStage(1, 6, {}, 10, 10);
    clearStages(1, 5);
    g_stageSelect.clearedCount = 5;
    runUntil(100);
    EXPECT_TRUE(musicCreated().empty()) << "the result phase is silent";
    frame(BUTTON_CIRCLE);
    EXPECT_EQ(musicCreated(), std::vector<std::string>{"BGM/NextWorld.ogg"});
    // Ten frames show that the music is not created anew each frame, and they carry the screen
    // past its third frame, so the next press leaves it.
    for (int32_t i = 0; i < 10; ++i) frame();
    EXPECT_EQ(musicCreated().size(), 1u);
    frame(BUTTON_SQUARE);
    EXPECT_EQ(musicCreated(), (std::vector<std::string>{"BGM/NextWorld.ogg", "BGM/BGM02.ogg"}));
}

TEST_F(ClearSequence, WorldsOpenAfterTheNextWorldScreen) {
    struct Case {
        const char* name;
        int32_t world, worldsOpenBefore;
        // Plain function pointers, which the lambdas below convert to because they capture
        // nothing. They run after restart(), which would otherwise wipe their records.
        void (*records)();
        // The open worlds are checked twice because the numbers can differ: in the first world 9
        // case 10 are open while the screen shows, but 9 once it is left.
        int32_t duringScreen, afterScreen;
        const char* picture;
    };
    const Case cases[] = {
        {"world 1", 1, 1, [] { clearStages(1, 5); }, 2, 2, "img/nextworld01.png"},
        // world 10 stays shut by the rank condition: nine worlds after the screen
        {"world 9", 9, 9,
         [] {
             for (int32_t w = 1; w <= 8; ++w) clearStages(w, 6, 3);
             clearStages(9, 5, 3);
         },
         10, 9, "img/nextworld09.png"},
        // with twenty well-ranked stages world 10 opens by the rule itself
        {"world 9 ranked", 9, 9,
         [] {
             // Four worlds of six stages at rank 1 make 24 well-ranked stages, more than the
             // twenty needed.
             for (int32_t w = 1; w <= 8; ++w) clearStages(w, 6, w <= 4 ? 1 : 3);
             clearStages(9, 5, 3);
         },
         10, 10, "img/nextworld09.png"},
        {"world 10", 10, 10,
         [] {
             // World 10 is the last, so its flag and picture come up as for the others while the
             // number of open worlds stays at 10.
             for (int32_t w = 1; w <= 9; ++w) clearStages(w, 7, 2);
             clearStages(10, 5);
         },
         10, 10, "img/nextworld10.png"},
    };
    for (const Case& c : cases) {
        restart();
        c.records();
        playStage(c.world, 6, {}, 10, 10);
        g_stageSelect.clearedCount = 5;
        g_stageSelect.worldsOpen = c.worldsOpenBefore;
        std::string log;
        {
            cCapturedStdout out;
            confirmClear();
            log = out.text();
        }
        EXPECT_NE(log.find(c.picture), std::string::npos) << c.name;
        EXPECT_EQ(g_nextWorldFlags[c.world - 1], 1) << c.name;
        EXPECT_EQ(g_stageSelect.worldsOpen, c.duringScreen) << c.name;
        // Four idle frames put the press in the fifth, past the third, in which a press does
        // nothing.
        for (int32_t i = 0; i < 4; ++i) frame();
        frame(BUTTON_CIRCLE);
        ASSERT_EQ(g_scene, SCENE_STAGE_SELECT) << c.name;
        EXPECT_EQ(g_stageSelect.worldsOpen, c.afterScreen) << c.name;
    }
}

}  // namespace
