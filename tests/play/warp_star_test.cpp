// Stars and star blocks as drawn: the star's spin and the block's cell.
#include "play/objects/warp_star.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

// Builds one-row stages from cell codes and checks the quads that the star and the star block take
// from the object sheet, and that the star's counter runs on in a pause.
TEST(Star, SpinsThroughSixCellsInFortySevenDraws) {
    StageFixture f({}, {"103"});
    std::vector<int> xs;
    for (int i = 0; i < 48; ++i) xs.push_back(int(f.drawFrame(SPRITE_OBJECTCHIP).at(0).src.x));
    // The first cell lasts 7 draws and the next five 8 each: 7 + 5 * 8 = 47.
    std::vector<int> expected(7, 200);
    for (int x : {240, 280, 320, 360, 400}) expected.insert(expected.end(), 8, x);
    expected.push_back(200);  // the 48th draw starts the next cycle
    EXPECT_EQ(xs, expected);
}

TEST(Star, SpinsWhilePaused) {
    StageFixture f({}, {"103"}, StageFixture::Run::Scene);
    f.tap({key::R1});
    // Without a real pause the eight frames below would prove nothing.
    ASSERT_EQ(g_playState.subState, PLAY_PAUSED);
    auto* star = static_cast<cObject_GetItem*>(f.find(TYPE_STAR));
    const int32_t before = star->animCounter;
    f.step(8);
    EXPECT_EQ(star->animCounter, before + 8);
}

TEST(StarBlock, DrawsFromItsCell) {
    StageFixture f({}, {"20 101"});
    const auto quads = f.drawFrame(SPRITE_OBJECTCHIP);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].src.x, 40);
    EXPECT_EQ(quads[0].src.y, 0);
    EXPECT_EQ(quads[0].dst.x, 40);
}
