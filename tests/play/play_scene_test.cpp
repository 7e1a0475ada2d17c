// The play frame: the pause menu (cursor, resume, retry, leaving), the frame counter, and the tries
// each ended attempt counts and saves.
#include "play/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "menus/stage_select_state.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/support/stage_fixture.h"

namespace {

// A star keeps the clear sequence away; a wall is something to count after a reload.
StageFixture playStage() { return StageFixture({"1"}, {"20 103"}, StageFixture::Run::Scene); }

// The record of a stage (its index, 0 the first) as save.dat holds it now.
StageRecord savedRecord(int32_t index = 0) {
    std::fill(std::begin(g_stageRecords), std::end(g_stageRecords), StageRecord{});
    loadSaveData();
    return g_stageRecords[index];
}

void confirm(StageFixture& f) { f.tap({key::CIRCLE}); }

// The stage being played is the sixth of world 1, with the five before it cleared: its first
// clear opens world 2.
void playTheSixthStageOfWorldOne() {
    for (int32_t s = 1; s <= 5; ++s) *getStageRecord(1, s) = {1, 1, 10, 3, 10};
    g_stageSelect.world = 1;
    g_stageSelect.cursor = 6;
    g_stageSelect.clearedCount = 5;
    g_parTable[5] = 3;  // a one-move clear ranks 1
}

// The heroine takes the star on her right, and the result panel comes in far enough to confirm.
void clearTheStage(StageFixture& f) {
    f.step(11, {key::RIGHT});
    ASSERT_EQ(g_playState.starsLeft, 0);
    f.step(110);
}

// Clears the sixth stage of world 1 and confirms it, so that the next-world screen shows; the
// pause cursor rests on resume and the sound log starts empty.
void showTheNextWorldScreen(StageFixture& f) {
    playTheSixthStageOfWorldOne();
    clearTheStage(f);
    confirm(f);
    g_playState.pauseCursor = 0;
    f.clearSounds();
}

// The music files created since the sound log was last cleared, in order.
std::vector<std::string> musicCreated() {
    std::vector<std::string> files;
    for (const LunaTesting::SoundCall& call : LunaTesting::SoundCalls())
        if (call.kind == LunaTesting::SoundCallKind::Create && call.file.rfind("BGM/", 0) == 0)
            files.push_back(call.file);
    return files;
}

bool sameRecord(const StageRecord& a, const StageRecord& b) {
    return a.tries == b.tries && a.clears == b.clears && a.bestMoves == b.bestMoves &&
           a.bestRank == b.bestRank && a.bestSeconds == b.bestSeconds;
}

std::string text(const StageRecord& r) {
    return std::to_string(r.tries) + " " + std::to_string(r.clears) + " " + std::to_string(r.bestMoves) +
           " " + std::to_string(r.bestRank) + " " + std::to_string(r.bestSeconds);
}

}  // namespace

TEST(PauseMenu, OpensOnR1AndFreezesTheObjects) {
    auto f = playStage();
    f.step(3);
    EXPECT_EQ(g_playState.frames, 3);
    f.tap({key::R1});
    EXPECT_EQ(g_playState.subState, PLAY_PAUSED);
    const int32_t frames = g_playState.frames;
    f.step(5, {key::R1});  // R1 again leaves the menu open
    EXPECT_EQ(g_playState.subState, PLAY_PAUSED);
    EXPECT_EQ(g_playState.frames, frames);
}

TEST(PauseMenu, CursorWrapsBothWays) {
    auto f = playStage();
    f.tap({key::R1});
    const int32_t expected[] = {1, 2, 0};
    for (int32_t item : expected) {
        f.tap({key::DOWN});
        EXPECT_EQ(g_playState.pauseCursor, item);
    }
    f.tap({key::UP});
    EXPECT_EQ(g_playState.pauseCursor, 2);
    f.tap({key::UP, key::DOWN});  // both in one frame cancel out
    EXPECT_EQ(g_playState.pauseCursor, 2);
}

TEST(PauseMenu, PanelSlidesInFortyPixelsAFrame) {
    auto f = playStage();
    EXPECT_EQ(g_playState.pausePanelX, -400);
    f.step(1, {key::R1});
    EXPECT_EQ(g_playState.pausePanelX, -360);
    f.step(8);
    EXPECT_EQ(g_playState.pausePanelX, -40);
    f.step(3);
    EXPECT_EQ(g_playState.pausePanelX, 0);
    // Resume puts it back, and the frame of the choice slides it once.
    confirm(f);
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_playState.pausePanelX, -360);
}

TEST(PauseMenu, PauseAndConfirmInOneFrameActOnTheItem) {
    auto f = playStage();
    const int32_t frames = g_playState.frames;
    f.tap({key::R1, key::CIRCLE});  // item 0: resume at once
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_playState.frames, frames + 2);
}

TEST(PauseMenu, EscapeHeldPausesAgainAfterOneRunningFrame) {
    auto f = playStage();
    f.step(2, {key::ESCAPE});
    EXPECT_EQ(g_playState.subState, PLAY_PAUSED);
    const int32_t frames = g_playState.frames;
    f.step(1, {key::ESCAPE, key::CIRCLE});  // resume: the pause test came first in this frame
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_playState.frames, frames);
    f.step(1, {key::ESCAPE});  // one running frame, then paused again
    EXPECT_EQ(g_playState.frames, frames + 1);
    EXPECT_EQ(g_playState.subState, PLAY_PAUSED);
}

TEST(PauseMenu, RetryReloadsTheStageAndCountsATry) {
    auto f = playStage();
    g_stageRecords[0].tries = 4;
    g_playState.tries = 4;
    f.step(5);
    delete g_objectList.back();  // something the reload must bring back
    g_objectList.pop_back();
    f.tap({key::R1});
    f.tap({key::UP});
    confirm(f);
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_playState.pauseCursor, 2);  // kept for the next pause
    EXPECT_EQ(f.count(TYPE_STAR), 1);
    EXPECT_EQ(g_playState.starsLeft, 1);
    EXPECT_EQ(g_playState.frames, 1);  // the frame after the retry ran
    EXPECT_EQ(g_stageRecords[0].tries, 5);
    EXPECT_EQ(savedRecord().tries, 5);
    EXPECT_EQ(g_scene, SCENE_PLAY);
}

TEST(PauseMenu, LeavingFreesTheStageSwitchesMusicAndSavesTheTry) {
    auto f = playStage();
    g_stageRecords[0] = {7, 2, 30, 2, 55};
    g_playState.tries = 7;
    g_playState.clears = 2;
    g_playState.bestMoves = 30;
    g_playState.bestRank = 2;
    g_playState.bestSeconds = 55;
    f.tap({key::R1});
    f.tap({key::DOWN});
    f.clearSounds();
    confirm(f);
    EXPECT_TRUE(g_objectList.empty());
    EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_NORMAL);
    const StageRecord saved = savedRecord();
    EXPECT_EQ(saved.tries, 8);
    EXPECT_EQ(saved.clears, 2);
    EXPECT_EQ(saved.bestMoves, 30);
    EXPECT_EQ(saved.bestSeconds, 55);
    bool created = false, looped = false;
    for (const LunaTesting::SoundCall& call : LunaTesting::SoundCalls()) {
        if (call.kind == LunaTesting::SoundCallKind::Create && call.file == "BGM/BGM02.ogg") created = true;
        if (call.kind == LunaTesting::SoundCallKind::PlayLooped && created) looped = true;
    }
    EXPECT_TRUE(created);
    EXPECT_TRUE(looped);
}

TEST(PauseMenu, LeavingAfterADeathKeepsTheFailedPortrait) {
    auto f = playStage();
    g_stageSelect.portrait = PORTRAIT_FAILED;
    f.tap({key::R1});
    f.tap({key::DOWN});
    confirm(f);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_FAILED);
}

TEST(PlayFrame, TriesStopAtNinetyNine) {
    auto f = playStage();
    g_stageRecords[0].tries = 99;
    g_playState.tries = 99;
    restartStage(&g_playState);
    EXPECT_EQ(g_stageRecords[0].tries, 99);
}

TEST(PlayFrame, DeathRestartsTheStageAtTheEndOfTheFrame) {
    auto f = playStage();
    f.step(4);
    g_playState.alive = 0;  // what the end of the dying sequence leaves
    f.step(1);
    EXPECT_EQ(g_playState.alive, 1);
    EXPECT_EQ(g_playState.frames, 0);
    EXPECT_EQ(savedRecord().tries, 1);
}

TEST(PlayFrame, FrameCounterStopsAt59940) {
    auto f = playStage();
    g_playState.frames = MAX_FRAMES - 1;
    f.step(3);
    EXPECT_EQ(g_playState.frames, MAX_FRAMES);
}

TEST(PlayFrame, DeathEndsTheAttemptAndReloadsTheStage) {
    // A back-and-forth enemy walks left into her; holding SQUARE cuts the dying sequence short.
    StageFixture f({}, {"", "100 20 20 105", "20 103"}, StageFixture::Run::Scene);
    int32_t frames = 0;
    while (g_playState.alive && f.heroine() && f.heroine()->type == TYPE_HEROINE && frames < 200) {
        f.step(1);
        ++frames;
    }
    ASSERT_EQ(f.heroine()->type, TYPE_HEROINE_DONE);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
    f.step(3, {key::SQUARE});
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_FAILED);
    EXPECT_EQ(g_playState.alive, 1);
    ASSERT_NE(f.heroine(), nullptr);
    EXPECT_EQ(f.heroine()->type, TYPE_HEROINE);
    EXPECT_EQ(f.heroine()->x, 0);
    EXPECT_NE(f.at(TYPE_ENEMY_BACK_FORTH, 120, 40), nullptr);
    EXPECT_EQ(g_stageRecords[0].tries, 1);
    EXPECT_EQ(savedRecord().tries, 1);
}

TEST(PauseMenu, LeavingOrRetryingFromTheNextWorldScreenPutsThePictureAway) {
    for (int32_t item : {1, 2}) {  // stage select, retry
        SCOPED_TRACE(item);
        StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
        showTheNextWorldScreen(f);
        ASSERT_EQ(g_nextWorldFlags[0], 1);
        ASSERT_NE(g_spriteTable[SPRITE_NEXTWORLD].sprite, nullptr);

        // Escape with the item and a confirm while the picture has just come up.
        f.step(1, item == 1 ? Keys{key::ESCAPE, key::DOWN, key::CIRCLE}
                            : Keys{key::ESCAPE, key::UP, key::CIRCLE});
        EXPECT_EQ(g_nextWorldFlags[0], 0);
        EXPECT_EQ(g_spriteTable[SPRITE_NEXTWORLD].sprite, nullptr);
        EXPECT_EQ(g_stageSelect.worldsOpen, 2);
        EXPECT_EQ(getStageRecord(1, 6)->clears, 1);
    }
}

TEST(PauseMenu, APauseKeyWithTheConfirmThatEndsAClearDoesNotActOnTheMenu) {
    for (int32_t item : {1, 2}) {  // stage select, retry
        SCOPED_TRACE(item);
        StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
        f.step(11, {key::RIGHT});
        ASSERT_EQ(g_playState.starsLeft, 0);
        f.step(110);
        g_playState.pauseCursor = item;
        f.step(1, {key::R1, key::CIRCLE});
        EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
        EXPECT_TRUE(g_objectList.empty()) << "no stage is loaded behind the stage select";
        EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
        EXPECT_EQ(g_stageRecords[0].tries, 1) << "the clear ended one attempt";
        EXPECT_EQ(g_stageRecords[0].clears, 1);
        EXPECT_EQ(savedRecord().tries, 1);
    }
}

TEST(PauseMenu, LeavingOrRetryingBeforeTheClearIsConfirmedStoresNoRank) {
    const struct {
        StageRecord stored, after;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},  // never cleared: no rank beside the not-cleared mark
        {{2, 1, 5, 4, 9}, {3, 1, 5, 4, 9}},  // the stored rank stays until a clear beats it
    };
    for (int32_t item : {1, 2}) {  // stage select, retry: both throw the unconfirmed rank away
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "item " << item << ", stored " << text(c.stored));
            StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
            g_parTable[0] = 3;
            g_stageRecords[0] = c.stored;  // and its working copies, as the stage select loads them
            g_playState.tries = c.stored.tries;
            g_playState.clears = c.stored.clears;
            g_playState.bestMoves = c.stored.bestMoves;
            g_playState.bestRank = c.stored.bestRank;
            g_playState.bestSeconds = c.stored.bestSeconds;
            f.step(11, {key::RIGHT});
            ASSERT_EQ(g_playState.starsLeft, 0);
            f.step(40);  // the panel counts; a confirm now could not yet record the clear
            ASSERT_EQ(g_playState.bestRank, 1) << "the panel has ranked the one-move clear";
            ASSERT_LE(g_playState.resultCounter, 90);

            g_playState.pauseCursor = item;
            f.step(1, {key::R1, key::CIRCLE});
            EXPECT_EQ(g_scene, item == 1 ? SCENE_STAGE_SELECT : SCENE_PLAY);
            EXPECT_TRUE(sameRecord(g_stageRecords[0], c.after)) << text(g_stageRecords[0]);
            EXPECT_TRUE(sameRecord(savedRecord(), c.after)) << text(savedRecord());
        }
    }
}

TEST(PauseMenu, APauseKeyWithTheConfirmThatOpensTheNextWorldDoesNotActOnTheMenu) {
    for (int32_t item : {0, 1, 2}) {  // resume, stage select, retry
        SCOPED_TRACE(item);
        StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
        playTheSixthStageOfWorldOne();
        clearTheStage(f);
        const int32_t frames = g_playState.frames;
        g_playState.pauseCursor = item;
        f.clearSounds();
        f.step(1, {key::R1, key::CIRCLE});
        EXPECT_EQ(g_scene, SCENE_PLAY);
        EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
        EXPECT_EQ(g_nextWorldFlags[0], 1) << "the next-world screen shows";
        EXPECT_EQ(musicCreated(), std::vector<std::string>{"BGM/NextWorld.ogg"});
        f.step(1);
        EXPECT_EQ(g_playState.frames, frames) << "the objects stand still after the clear";
        EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
        EXPECT_EQ(g_nextWorldFlags[0], 1);
        EXPECT_TRUE(sameRecord(*getStageRecord(1, 6), {1, 1, 1, 1, 0})) << text(*getStageRecord(1, 6));
        EXPECT_TRUE(sameRecord(savedRecord(5), {1, 1, 1, 1, 0})) << text(savedRecord(5));
    }
}

TEST(PauseMenu, LeavingTheNextWorldScreenByTheMenuCountsNoSecondTry) {
    StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
    showTheNextWorldScreen(f);
    ASSERT_EQ(g_nextWorldFlags[0], 1);
    f.step(1, {key::ESCAPE, key::DOWN, key::CIRCLE});
    EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_CLEARED);
    EXPECT_EQ(g_stageSelect.worldsOpen, 2);
    EXPECT_EQ(g_nextWorldFlags[0], 0);
    EXPECT_EQ(musicCreated(), std::vector<std::string>{"BGM/BGM02.ogg"});
    EXPECT_TRUE(sameRecord(*getStageRecord(1, 6), {1, 1, 1, 1, 0})) << text(*getStageRecord(1, 6));
    EXPECT_TRUE(sameRecord(savedRecord(5), {1, 1, 1, 1, 0})) << text(savedRecord(5));
}

TEST(PauseMenu, RetryFromTheNextWorldScreenIsANewAttemptWithTheStageMusic) {
    StageFixture f({}, {"100 103"}, StageFixture::Run::Scene);
    showTheNextWorldScreen(f);
    ASSERT_EQ(g_nextWorldFlags[0], 1);
    f.step(1, {key::ESCAPE, key::UP, key::CIRCLE});
    EXPECT_EQ(g_scene, SCENE_PLAY);
    EXPECT_EQ(g_playState.subState, PLAY_RUNNING);
    EXPECT_EQ(g_playState.starsLeft, 1);
    EXPECT_EQ(g_nextWorldFlags[0], 0);
    EXPECT_EQ(musicCreated(), std::vector<std::string>{"BGM/stageBGM01.ogg"}) << "world 1's music";
    EXPECT_EQ(LunaTesting::SoundCalls().back().kind, LunaTesting::SoundCallKind::PlayLooped);
    EXPECT_TRUE(sameRecord(*getStageRecord(1, 6), {1, 1, 1, 1, 0})) << "the clear ended the attempt";
    EXPECT_TRUE(sameRecord(savedRecord(5), {1, 1, 1, 1, 0})) << text(savedRecord(5));

    // The new attempt counts its own try when it ends.
    f.step(3);
    g_playState.pauseCursor = 1;
    f.step(1, {key::R1, key::CIRCLE});
    EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
    EXPECT_TRUE(sameRecord(savedRecord(5), {2, 1, 1, 1, 0})) << text(savedRecord(5));
}
