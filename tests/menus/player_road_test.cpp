// The road a player takes through the menus into a stage and back: title, Start, a stage chosen,
// played, left through the pause menu, and the stage select again with the attempt recorded.
#include <gtest/gtest.h>

#include <string>

#include "menus/stage_select_state.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "tests/menus/menu_driver.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/stage_fixture.h"

using namespace menutest;

namespace {

class PlayerRoad : public ::testing::Test {
protected:
    void SetUp() override {
        layOutMenuGame(dir.path());
        // The heroine with a star out of reach of a few frames' input.
        writeFile(dir.path() + "/stage/1-1.dat",
                  stageText({}, {"", "20 100 20 20 20 20 20 20 20 20 20 103"}));
    }
    cScratchDirectory dir;
};

TEST_F(PlayerRoad, LeavingAStageThroughThePauseMenuComesBackToTheStageSelect) {
    size_t objectsOfTheStage = 0;
    Script script;
    script.toStageSelect()
        .frame()
        .frame(keys(BUTTON_CIRCLE),
               [&] {
                   ASSERT_EQ(g_scene, SCENE_PLAY);
                   objectsOfTheStage = g_objectList.size();
                   EXPECT_GT(objectsOfTheStage, 0u) << "stage/1-1.dat was loaded";
               })
        .frame(keys(BUTTON_R1), [] { EXPECT_EQ(g_playState.subState, PLAY_PAUSED); })
        .frame()
        .frame(keys(BUTTON_DOWN))
        .frame()
        .frame(keys(BUTTON_CIRCLE),
               [&] {
                   EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
                   EXPECT_TRUE(g_objectList.empty());
                   EXPECT_EQ(g_stageRecords[0].tries, 1) << "the ended attempt is counted";
                   EXPECT_EQ(readFile(dir.path() + "/save/save.dat").substr(0, 11), "1 0 0 0 0\r\n");
               })
        .frame({},
               [] {
                   EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
                   EXPECT_EQ(g_stageSelect.world, 1);
                   EXPECT_EQ(g_stageSelect.cursor, 1) << "the stage select goes on where it was";
                   EXPECT_NE(spriteOf(SPRITE_STAGEBG), nullptr);
               })
        .frame(keys(BUTTON_CIRCLE), [&] {
            ASSERT_EQ(g_scene, SCENE_PLAY);
            EXPECT_EQ(g_objectList.size(), objectsOfTheStage) << "the second start begins on an empty list";
            EXPECT_EQ(g_playState.tries, 1);
        });
    script.run(dir.path());
}

TEST_F(PlayerRoad, ClearingAStageShowsItsMarkBackInTheStageSelect) {
    // The star two tiles to the heroine's right.
    writeFile(dir.path() + "/stage/1-1.dat", stageText({}, {"", "20 100 20 103"}));
    Script script;
    script.toStageSelect()
        .frame()
        .frame(keys(BUTTON_CIRCLE))
        // Walk right until the star is taken, let the result panel come in, then confirm it.
        .frames(200,
                [confirm = false]() mutable {
                    if (g_scene != SCENE_PLAY) return LunaTesting::RawInput{};
                    if (g_playState.starsLeft > 0) return keys(BUTTON_RIGHT);
                    if (g_playState.resultCounter <= 90) return LunaTesting::RawInput{};
                    confirm = !confirm;
                    return confirm ? keys(BUTTON_CIRCLE) : LunaTesting::RawInput{};
                })
        .frame({}, [] {
            ASSERT_EQ(g_scene, SCENE_STAGE_SELECT);
            EXPECT_EQ(g_stageRecords[0].clears, 1);
            EXPECT_EQ(g_stageRecords[0].bestMoves, 2);
            EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_CLEARED);
            EXPECT_EQ(g_stageSelect.clearedCount, 1);
            // Stage 1 shows the cleared mark and the icon of its rank.
            const int32_t rank = g_stageRecords[0].bestRank;
            ASSERT_GE(rank, 1);
            EXPECT_EQ(quadsFrom(SPRITE_STAGESELECT_ONCHIP, rank <= 2 ? 224 : 150, 0).size(), 1u);
            EXPECT_EQ(quadsFrom(SPRITE_STAGESELECT_ONCHIP, float(38 * (5 - rank)), 72).size(), 1u);
            EXPECT_TRUE(g_objectList.empty());
        });
    script.run(dir.path());
}

}  // namespace
