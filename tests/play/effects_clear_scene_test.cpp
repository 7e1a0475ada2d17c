// A stage played to its clear through the whole program: the result panel shows the rank, the
// confirm saves the record to ./save/save.dat and the game is back in the stage select, whose
// music loops.
#include <gtest/gtest.h>

#include <string>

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

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

TEST(ClearScene, AClearIsRankedSavedAndLeadsBackToTheStageSelectWithItsMusic) {
    cScratchDirectory dir;
    layOutMenuGame(dir.path());
    // Stage 1-1: the heroine with a star one step to her right; par 3.
    writeFile(dir.path() + "/stage/1-1.dat", stageText({}, {"100 103"}));
    std::string ranks = "3\r\n";
    for (int32_t i = 1; i < 70; ++i) ranks += "10\r\n";
    writeFile(dir.path() + "/save/rank.dat", ranks);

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
    EXPECT_EQ(firstLine(saved), "1 1 1 1 0\r\n");
}

}  // namespace
