// A stage played through the play frame from its file to its last star.
#include <gtest/gtest.h>

#include "play/heroine.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

TEST(StageClearScene, LastStarShowsTheClearPoseAndStopsTheMusic) {
    const std::string stage = StageFixture::sourceFile("tests/fixtures/stages/two_stars.dat");
    ASSERT_FALSE(stage.empty());
    auto f = StageFixture::fromText(stage, StageFixture::Run::Scene, "stage/1-1.dat");
    changeMusic("BGM/BGM03.ogg");  // what the stage select plays for world 1
    ASSERT_EQ(g_playState.starsLeft, 2);

    f.step(1 + 2 * 10, {key::RIGHT});  // onto the first star
    EXPECT_EQ(g_playState.starsLeft, 1);
    EXPECT_EQ(f.played(SE_GETSTAR), 1);
    EXPECT_EQ(f.played(SE_STAGECLEAR), 0);

    f.step(3 * 10, {key::RIGHT});  // onto the last
    auto* heroine = static_cast<cMainChara*>(f.heroine());
    ASSERT_NE(heroine, nullptr);
    EXPECT_EQ(g_playState.starsLeft, 0);
    EXPECT_EQ(heroine->state, 99);
    EXPECT_EQ(heroine->anim, 99);
    EXPECT_EQ(heroine->x, 240);
    EXPECT_EQ(f.played(SE_STAGECLEAR), 1);
    int32_t stops = 0;
    for (const LunaTesting::SoundCall& call : LunaTesting::SoundCalls())
        stops += call.kind == LunaTesting::SoundCallKind::Stop && call.handle == g_bgm;
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(g_playState.moves, 5);
}
