// The hammer gimmick on a stage: the three objects of its code, all sixteen swings, the swing a
// push block sets off and the knock at its end, what a swing sweeps away and whom it kills.
#include <gtest/gtest.h>

#include "play/object_base.h"
#include "play/objects/hammer.h"
#include "play/objects/push_block.h"
#include "play/play_state.h"
#include "play/stage_factory.h"
#include "tests/support/stage_fixture.h"

namespace {

// The gimmick of code 61 to 64 at cell (2, 0): the pivot at (120, 40), so the head rests at
// (120, 80) below it, (80, 40) left, (160, 40) right or (120, 0) above.
std::string hammerRow(int32_t code) { return "20 20 " + std::to_string(code); }

// A top-left corner in stage pixels, where one tile is 40 pixels.
struct Point {
    int32_t x, y;
};

cObjectBase* head(const StageFixture& f) { return f.find(TYPE_HAMMER_HEAD); }

// Code 63 stands at cell (2, 2), so the base starts at (80, 80) and the pivot at (120, 120). The
// head rests one tile to the pivot's right, at (160, 120), and its state is that direction.
TEST(Hammer, CodeMakesBaseHeadAndPivotInThatOrder) {
    StageFixture f({}, {"", "", "20 20 63"});
    const cObjectBase* base = f.at(TYPE_TILE_FLOOR, 80, 80);
    ASSERT_NE(base, nullptr);
    // The order is read from the base's place in the object list. The null check above must come
    // first, as this loop has no bound of its own, and the size check below keeps the two
    // following entries in range.
    size_t i = 0;
    while (g_objectList[i] != base) ++i;
    ASSERT_LT(i + 2, g_objectList.size());
    const cObjectBase* ball = g_objectList[i + 1];
    const cObjectBase* pivot = g_objectList[i + 2];
    EXPECT_EQ(ball->type, TYPE_HAMMER_HEAD);
    EXPECT_EQ(ball->x, 160);
    EXPECT_EQ(ball->y, 120);
    EXPECT_EQ(ball->state, DIR_RIGHT);
    EXPECT_EQ(pivot->type, TYPE_SPIKE);
    EXPECT_EQ(pivot->state, 1);
    EXPECT_EQ(pivot->x, 120);
    EXPECT_EQ(pivot->y, 120);
}

// In a swing number the last digit is the side where the head ends and the leading digit the side
// it leaves: 2 below, 4 left, 6 right, 8 above. A doubled leading digit sends it the long way
// round, so 24 and 224 both go from below to the left.
struct SwingCase {
    int32_t code;   // where the head starts
    int32_t swing;  // the state written into it
    Point corner;   // where its first leg ends, after 5 frames
    Point end;      // where it comes to rest
    int32_t to;
};

void PrintTo(const SwingCase& c, std::ostream* out) { *out << "swing " << c.swing; }

// The swing numbers in the table differ from each other, which keeps the generated test names
// unique.
std::string swingName(const testing::TestParamInfo<SwingCase>& info) {
    return "Swing" + std::to_string(info.param.swing);
}

class HammerSwing : public testing::TestWithParam<SwingCase> {};

TEST_P(HammerSwing, RunsItsLegsAndComesToRest) {
    const SwingCase& c = GetParam();
    StageFixture f({}, {hammerRow(c.code)});
    cObjectBase* ball = head(f);
    ball->state = c.swing;
    // A quarter swing is two legs of 5 frames, 8 pixels a frame. A big swing has six such legs,
    // and the head takes its resting state one frame after arriving, hence 31.
    const int32_t frames = c.swing > 200 ? 31 : 10;
    f.step(5);
    EXPECT_EQ(ball->x, c.corner.x);
    EXPECT_EQ(ball->y, c.corner.y);
    // This stops one frame short of the end: 5 + 4 of 10 frames, or 5 + 25 of 31. The state must
    // still be the swing there and change in the very next frame.
    f.step(frames - 6);
    EXPECT_EQ(ball->state, c.swing);
    f.step(1);
    EXPECT_EQ(ball->state, c.to);
    EXPECT_EQ(ball->x, c.end.x);
    EXPECT_EQ(ball->y, c.end.y);
    EXPECT_EQ(static_cast<cObject_TonkatiBall*>(ball)->swingFrame, 0);
    f.step(3);
    EXPECT_EQ(ball->x, c.end.x);
    EXPECT_EQ(ball->y, c.end.y);
}

// The resting places lie one tile from the pivot at (120, 40). The corners lie one tile off on
// both axes, because the head travels along a square and not an arc.
constexpr Point BELOW{120, 80}, LEFT{80, 40}, RIGHT{160, 40}, ABOVE{120, 0};
constexpr Point BOTTOM_LEFT{80, 80}, BOTTOM_RIGHT{160, 80}, TOP_LEFT{80, 0}, TOP_RIGHT{160, 0};

INSTANTIATE_TEST_SUITE_P(
    Blocks, HammerSwing,
    testing::Values(
        SwingCase{61, 24, BOTTOM_LEFT, LEFT, DIR_LEFT}, SwingCase{61, 26, BOTTOM_RIGHT, RIGHT, DIR_RIGHT},
        SwingCase{62, 42, BOTTOM_LEFT, BELOW, DIR_DOWN}, SwingCase{62, 48, TOP_LEFT, ABOVE, DIR_UP},
        SwingCase{63, 62, BOTTOM_RIGHT, BELOW, DIR_DOWN}, SwingCase{63, 68, TOP_RIGHT, ABOVE, DIR_UP},
        SwingCase{64, 84, TOP_LEFT, LEFT, DIR_LEFT}, SwingCase{64, 86, TOP_RIGHT, RIGHT, DIR_RIGHT},
        SwingCase{61, 224, BOTTOM_RIGHT, LEFT, DIR_LEFT}, SwingCase{61, 226, BOTTOM_LEFT, RIGHT, DIR_RIGHT},
        SwingCase{62, 442, TOP_LEFT, BELOW, DIR_DOWN}, SwingCase{62, 448, BOTTOM_LEFT, ABOVE, DIR_UP},
        SwingCase{63, 662, TOP_RIGHT, BELOW, DIR_DOWN}, SwingCase{63, 668, BOTTOM_RIGHT, ABOVE, DIR_UP},
        SwingCase{64, 884, TOP_RIGHT, LEFT, DIR_LEFT}, SwingCase{64, 886, TOP_LEFT, RIGHT, DIR_RIGHT}),
    swingName);

// The block starts at (80, 80), right against the head at (120, 80), so it meets the head in its
// first sliding frame. Against a wall that would break it with a crash sound.
TEST(Hammer, BlockPushedIntoTheHeadVanishesWithoutACrashAndStartsTheSwing) {
    StageFixture f({}, {hammerRow(61), "", "20 100 102"});
    f.step(1, {key::RIGHT});
    f.step(1, {key::RIGHT, key::CIRCLE});
    ASSERT_NE(f.find(TYPE_PUSH_BLOCK_PUSHED), nullptr);
    f.step(1);
    EXPECT_EQ(f.count(TYPE_PUSH_BLOCK) + f.count(TYPE_PUSH_BLOCK_PUSHED), 0);
    EXPECT_EQ(head(f)->state, 224);
    EXPECT_EQ(f.played(SE_TONKACHIMOVE), 1);
    EXPECT_EQ(f.played(SE_CRASH), 0);
}

TEST(Hammer, SlidingBlockSetsOffTheBigSwingAndIsKnockedDownInItsThirtiethFrame) {
    StageFixture f({}, {hammerRow(61), "", "20 102"});
    cObjectBase* block = f.find(TYPE_PUSH_BLOCK);
    block->state = DIR_RIGHT;
    cObjectBase* ball = head(f);
    // Five frames bring the block from 40 to 80. In the sixth it meets the head, is held at 80 and
    // starts the swing.
    f.step(6);
    ASSERT_EQ(ball->state, 224);
    EXPECT_EQ(block->x, BOTTOM_LEFT.x);
    EXPECT_EQ(block->state, PUSH_BLOCK_STRUCK);
    // After 29 frames the head has gone 232 of its 240 pixels. It is 32 down the last leg from the
    // top-left corner, 8 short of rest.
    f.step(29);
    EXPECT_EQ(block->state, PUSH_BLOCK_STRUCK);
    EXPECT_EQ(ball->x, 80);
    EXPECT_EQ(ball->y, 32);
    // The head arrives just above the waiting block and gives it a downward direction. The block
    // first moves, and the head first takes its resting state, one frame later.
    f.step(1);
    EXPECT_EQ(block->state, DIR_DOWN);
    EXPECT_EQ(block->y, 80);
    EXPECT_EQ(ball->x, LEFT.x);
    EXPECT_EQ(ball->y, LEFT.y);
    f.step(1);
    EXPECT_EQ(block->y, 88);
    EXPECT_EQ(ball->state, DIR_LEFT);
    EXPECT_EQ(f.played(SE_TONKACHIMOVE), 1);
}

struct SweepCase {
    const char* name;
    int32_t swing;
    bool topRight;  // the cell the thing stands on: the top-right corner, else the bottom-right one
    int32_t code;   // the stage code that makes it
    int32_t type;
    bool swept;
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

class HammerSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(HammerSweep, RemovesOnlyOrdinaryBlocksAndCopyingDoppelgangers) {
    const SweepCase& c = GetParam();
    StageFixture f({}, {hammerRow(61)});
    const int32_t x = 160, y = c.topRight ? 0 : 80;
    // The corner is on the swing's path: 224 passes the top-right one on its way round, and 26
    // turns at the bottom-right one.
    createObjectsForCode(c.code, x, y);
    ASSERT_EQ(f.count(c.type), 1);
    head(f)->state = c.swing;
    f.step(31);
    EXPECT_EQ(f.count(c.type), c.swept ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, HammerSweep,
    testing::Values(SweepCase{"PushBlock", 224, true, 102, TYPE_PUSH_BLOCK, true},
                    SweepCase{"CopyingDoppelganger", 224, true, 110, TYPE_DOPPEL_COPY, true},
                    SweepCase{"MirroringDoppelganger", 224, true, 111, TYPE_DOPPEL_MIRROR, false},
                    SweepCase{"CarriedBlock", 224, true, 108, TYPE_CARRIED_BLOCK, false},
                    SweepCase{"PushBlockInAQuarterSwing", 26, false, 102, TYPE_PUSH_BLOCK, true}),
    [](const testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// She stands at (160, 80), the corner where both swings end their first leg, so the head reaches
// her either way and only the kind of swing decides the outcome.
TEST(Hammer, QuarterSwingPassesTheHeroineAndTheBigSwingKillsHer) {
    for (int32_t swing : {26, 224}) {
        SCOPED_TRACE(swing);
        StageFixture f({}, {hammerRow(61), "", "20 20 20 20 100"});
        head(f)->state = swing;
        f.step(31);
        const bool killed = swing > 200;
        EXPECT_EQ(f.heroine()->type, killed ? TYPE_HEROINE_DONE : TYPE_HEROINE);
        EXPECT_EQ(f.played(SE_GAMEOVER), killed ? 1 : 0);
    }
}

}  // namespace
