// Ground tiles: the cell each is drawn from, and the spring's sprung animation.
#include "play/objects/ground_tiles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

namespace {
using Cell = std::pair<int, int>;

// Keeps the quads in the order they were drawn, so comparing two lists checks the draw order along
// with the cells. The source corner is cut to whole pixels.
std::vector<Cell> sourceCells(const std::vector<LunaTesting::DrawnQuad>& quads) {
    std::vector<Cell> cells;
    for (const auto& q : quads) cells.emplace_back(int(q.src.x), int(q.src.y));
    return cells;
}
}  // namespace

TEST(GroundTiles, EachTileDrawsFromItsCell) {
    // Sea (0), invisible spikes (9) and invisible tile floors (65) draw nothing.
    StageFixture f({"10 1 11 2 3 4 5 6 7 8 9 16 17 18", "19 22 40 43 50 0 65 12 13 14 15 23 34 53"}, {},
                   StageFixture::Run::Objects);
    for (cObjectBase* o : g_objectList)
        if (o->y > 40) o->removed = 1;
    // Rows 0 and 1 stay, at y 0 and 40. Erasing after the loop keeps the list from changing while
    // it is walked.
    eraseRemovedObjects();
    const std::vector<Cell> expected = {
        {40, 0},   {80, 0},  {120, 0}, {320, 0},   {160, 0},   {200, 0},   {240, 0},  {280, 0},
        {0, 40},   {360, 0}, {40, 40}, {80, 40},   {120, 40},  {160, 40},  {200, 40}, {0, 80},
        {120, 80}, {0, 120}, {0, 280}, {120, 280}, {240, 280}, {360, 280}, {0, 160},  {440, 160},
    };
    const auto quads = f.drawFrame(SPRITE_MAPCHIP);
    EXPECT_EQ(sourceCells(quads), expected);
    // Stops the test on a wrong count, since the checks below index as far as quads[23].
    ASSERT_EQ(quads.size(), expected.size());
    // Drawn at the tile, 40 pixels square, at the play depth.
    EXPECT_EQ(quads[3].dst.x, 120);
    EXPECT_EQ(quads[3].dst.y, 0);
    EXPECT_EQ(quads[3].dst.w, 40);
    EXPECT_EQ(quads[3].dst.h, 40);
    EXPECT_EQ(quads[3].depth, 32767.0f);
    // Row 1, column 12: 12 * 40 = 480. Its index is 14 + 12 - 3 = 23, because codes 9, 0 and 65
    // before it give no quad.
    EXPECT_EQ(quads[23].dst.x, 480);
    EXPECT_EQ(quads[23].dst.y, 40);
}

TEST(GroundTiles, SwitchAndColourBlockDrawTheirState) {
    StageFixture f({"42 52"});
    f.find(42)->state = 1;
    f.find(52)->state = 1;
    const auto cells = sourceCells(f.drawFrame(SPRITE_MAPCHIP));
    // The two codes stand first in the top row and so draw first; quads after them are not looked
    // at.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0], Cell(120, 80));
    EXPECT_EQ(cells[1], Cell(120, 120));
}

TEST(Spring, SprungAnimationRunsFiftyNineDrawsThenRests) {
    StageFixture f({"14"});  // facing right: base column 240
    auto* spring = static_cast<cObject_Bane*>(f.find(TYPE_SPRING));
    // A direction plus 10 means sprung: the draws below count from here and drop the 10 again at
    // the end.
    spring->state = DIR_RIGHT + 10;
    std::vector<int> offsets;
    for (int i = 0; i < 59; ++i) offsets.push_back(int(f.drawFrame(SPRITE_MAPCHIP).at(0).src.x) - 240);
    std::vector<int> expected;
    // Pairs of column offset and number of draws. The first run is 9 long, not 10: 9 + 10 + 20 +
    // 10 + 10 = 59.
    for (auto [offset, draws] : {std::pair{0, 9}, {40, 10}, {80, 20}, {40, 10}, {0, 10}})
        expected.insert(expected.end(), draws, offset);
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(spring->state, DIR_RIGHT);
    EXPECT_EQ(spring->springFrame, 0);
    // One more draw at rest shows the base cell and leaves the counter at 0, so the cycle does not
    // start over by itself.
    EXPECT_EQ(f.drawFrame(SPRITE_MAPCHIP).at(0).src.x, 240);
    EXPECT_EQ(spring->springFrame, 0);
}

TEST(Spring, SprungAgainMidCycleDoesNotRestart) {
    StageFixture f({"12"});
    auto* spring = static_cast<cObject_Bane*>(f.find(TYPE_SPRING));
    spring->state = 12;
    f.step(30);
    spring->state = 12;  // what a second bounce writes
    f.step(1);
    // 30 + 1: the second write of 12 left the count running, where a restart would give 1.
    EXPECT_EQ(spring->springFrame, 31);
}

TEST(Spring, AnimationRunsWhilePaused) {
    StageFixture f({"12"}, {"20 103"}, StageFixture::Run::Scene);
    auto* spring = static_cast<cObject_Bane*>(f.find(TYPE_SPRING));
    f.tap({key::R1});
    // Without the pause in force the count below would prove nothing.
    ASSERT_EQ(g_playState.subState, PLAY_PAUSED);
    spring->state = 12;
    f.step(10);
    EXPECT_EQ(spring->springFrame, 10);
}
