// A stage played to its clear through the whole program: the result panel shows the rank, the
// confirm saves the record to ./save/save.dat and the game is back in the stage select, whose
// music loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "tests/menus/menu_driver.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/stage_fixture.h"

using namespace menutest;
using LunaTesting::SoundCallKind;

namespace {

// Line `index` (0 the first) of a text, with its line end.
std::string lineOf(const std::string& text, int32_t index) {
    size_t at = 0;
    for (int32_t i = 0; i < index && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) + 1 - at);
}

// Par 3 for every stage.
void writeRanks(const std::string& dir) {
    std::string ranks;
    for (int32_t i = 0; i < 70; ++i) ranks += "3\r\n";
    writeFile(dir + "/save/rank.dat", ranks);
}

TEST(ClearScene, AClearIsRankedSavedAndLeadsBackToTheStageSelectWithItsMusic) {
    cScratchDirectory dir;
    layOutMenuGame(dir.path());
    // Stage 1-1: the heroine with a star one step to her right; par 3.
    writeFile(dir.path() + "/stage/1-1.dat", stageText({}, {"100 103"}));
    writeRanks(dir.path());

    Script script;
    script.toStageSelect().frame().frame(keys(BUTTON_CIRCLE), [] { ASSERT_EQ(g_scene, SCENE_PLAY); });
    script.frames(12, keys(BUTTON_RIGHT)).frame({}, [] {
        EXPECT_EQ(g_playState.starsLeft, 0);
        EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
        EXPECT_EQ(g_playState.moves, 1);
    });
    // The result panel has come in: its stamp shows rank 1 from the 90th frame of the clear.
    script.frames(100).frame({}, [] {
        EXPECT_FALSE(quadsFrom(SPRITE_STAGECLEAR, 348, 480).empty()) << "the rank 1 stamp";
        EXPECT_EQ(g_playState.bestRank, 1);
        LunaTesting::ClearSoundCalls();
    });
    std::string saved;
    script.frame(keys(BUTTON_CIRCLE), [&] {
        EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
        EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_CLEARED);
        ASSERT_FALSE(createdSounds().empty());
        EXPECT_EQ(createdSounds().back(), "BGM/BGM02.ogg");
        EXPECT_EQ(soundCalls(SoundCallKind::PlayLooped, g_bgm), 1);
        EXPECT_NE(g_bgm, LUNA_NO_SOUND) << "the stage select's music is shipped and plays";
        saved = readFile("save/save.dat");
    });
    // The next frame is the stage select's own, drawing from its sheet again.
    script.frame({}, [] {
        EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
        int32_t fromSheet = 0;
        for (const LunaTesting::DrawnQuad& q : LunaTesting::LastFrameQuads())
            fromSheet += q.sprite == spriteOf(SPRITE_STAGESELECT);
        EXPECT_GT(fromSheet, 0);
    });
    script.run(dir.path());

    // tries, clears, best moves, best rank, best seconds
    EXPECT_EQ(lineOf(saved, 0), "1 1 1 1 0\r\n");
}

TEST(ClearScene, TheSixthClearedStageShowsTheNextWorldOverEverythingThenOpensIt) {
    cScratchDirectory dir;
    layOutMenuGame(dir.path());
    writeFile(dir.path() + "/stage/1-6.dat", stageText({}, {"100 103"}));
    writeRanks(dir.path());
    std::string save;
    for (int32_t i = 0; i < 70; ++i) save += i < 5 ? "1 1 10 3 20\r\n" : "0 0 0 0 0\r\n";
    writeFile(dir.path() + "/save/save.dat", save);

    Script script;
    script.toStageSelect().frame().then([] { g_stageSelect.cursor = 6; });
    script.frame(keys(BUTTON_CIRCLE), [] {
        ASSERT_EQ(g_scene, SCENE_PLAY);
        EXPECT_EQ(g_stageSelect.clearedCount, 5);
    });
    script.frames(12, keys(BUTTON_RIGHT)).frames(100).then([] { LunaTesting::ClearSoundCalls(); });
    std::string saved;
    script.frame(keys(BUTTON_CIRCLE), [&] {
        EXPECT_EQ(g_scene, SCENE_PLAY) << "the next-world screen comes first";
        EXPECT_EQ(g_nextWorldFlags[0], 1);
        EXPECT_EQ(createdSounds(), std::vector<std::string>{"BGM/NextWorld.ogg"});
        saved = readFile("save/save.dat");
    });
    script.frame({}, [] {
        const auto& quads = LunaTesting::LastFrameQuads();
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads.back().sprite, spriteOf(SPRITE_NEXTWORLD)) << "the picture lies over everything";
        EXPECT_EQ(quads.back().textureFile, "img/nextworld01.png");
    });
    script.frames(3).frame(keys(BUTTON_CIRCLE), [] {
        EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
        EXPECT_EQ(g_stageSelect.worldsOpen, 2);
        EXPECT_EQ(g_nextWorldFlags[0], 0);
        EXPECT_EQ(spriteOf(SPRITE_NEXTWORLD), nullptr);
        ASSERT_FALSE(createdSounds().empty());
        EXPECT_EQ(createdSounds().back(), "BGM/BGM02.ogg");
    });
    script.run(dir.path());

    EXPECT_EQ(lineOf(saved, 5), "1 1 1 1 0\r\n") << "one more try and one more clear, saved once";
    EXPECT_EQ(lineOf(readFile(dir.path() + "/save/save.dat"), 5), "1 1 1 1 0\r\n");
}

TEST(ClearScene, AStageFileThatCannotBeReadClearsAtOnceAndKeepsTheBests) {
    cScratchDirectory dir;
    layOutMenuGame(dir.path());
    std::filesystem::remove(dir.path() + "/stage/1-1.dat");
    writeRanks(dir.path());
    std::string save = "1 1 10 1 30\r\n";
    for (int32_t i = 1; i < 70; ++i) save += "0 0 0 0 0\r\n";
    writeFile(dir.path() + "/save/save.dat", save);

    Script script;
    script.toStageSelect().frame().frame(keys(BUTTON_CIRCLE), [] {
        ASSERT_EQ(g_scene, SCENE_PLAY);
        EXPECT_EQ(g_playState.starsLeft, 0) << "an empty stage";
    });
    // Nothing to play: the result panel comes in with 0 moves and 0 seconds.
    script.frames(100).frame({}, [] {
        EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
        EXPECT_EQ(g_playState.moves, 0);
        EXPECT_EQ(g_playState.seconds, 0);
    });
    script.frame(keys(BUTTON_CIRCLE), [] { EXPECT_EQ(g_scene, SCENE_STAGE_SELECT); });
    script.run(dir.path());

    // The clear and its try count; the best moves and seconds of an earlier clear stay.
    EXPECT_EQ(lineOf(readFile(dir.path() + "/save/save.dat"), 0), "2 2 10 1 30\r\n");
}

}  // namespace
