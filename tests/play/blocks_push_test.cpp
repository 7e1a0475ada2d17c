// The push block on a stage: breaking when just pushed, stopping aligned, filling the sea, leaving
// the field, springs, arrows, handing on its motion, running over the heroine and doppelgangers.
#include <gtest/gtest.h>

#include "play/object_base.h"
#include "play/objects/push_block.h"
#include "play/play_state.h"
#include "play/stage_factory.h"
#include "tests/support/stage_fixture.h"

namespace {

// She walks into the block (held from the second frame) and presses CIRCLE as she stops: a push.
void pushFrom(StageFixture& f, int32_t direction) {
    f.step(1, {direction});
    f.step(1, {direction, key::CIRCLE});
}

// Sets a block off as a push or a knock would.
cObjectBase* slide(cObjectBase* block, int32_t dir, int32_t type = TYPE_PUSH_BLOCK) {
    block->state = dir;
    block->type = type;
    return block;
}

int32_t pushBlocks(const StageFixture& f) {
    return f.count(TYPE_PUSH_BLOCK) + f.count(TYPE_PUSH_BLOCK_PUSHED) + f.count(TYPE_PUSH_BLOCK_REBOUND);
}

struct Obstacle {
    const char* name;
    const char* ground;  // ground row 1 from column 2 on
    const char* thing;   // thing code at the obstacle's cell
};
void PrintTo(const Obstacle& o, std::ostream* out) { *out << o.name; }

// Everything a sliding block stops against. The colour block is solid because its switch (41, far
// off in the corner) starts on; the spring faces down, so the block meets its side.
const Obstacle OBSTACLES[] = {
    {"Wall", "1", "20"},           {"StarBlock", "10", "101"},
    {"CarriedBlock", "10", "108"}, {"SolidColourBlock", "50", "20"},
    {"SpringSide", "10", "12"},
};

std::vector<std::string> groundWith(const Obstacle& o, int32_t gapTiles) {
    std::string row = "10 10";
    for (int32_t i = 0; i < gapTiles; ++i) row += " 10";
    std::vector<std::string> ground = {"", row + " " + o.ground};
    ground.resize(12);
    ground[11] = "10 10 10 10 10 10 10 10 10 10 10 10 10 41";
    return ground;
}

std::vector<std::string> thingsWith(const Obstacle& o, int32_t gapTiles) {
    std::string row = "100 102";
    for (int32_t i = 0; i < gapTiles; ++i) row += " 20";
    return {"", row + " " + o.thing};
}

class PushIntoObstacle : public testing::TestWithParam<Obstacle> {};

TEST_P(PushIntoObstacle, BreaksWhenMetInTheFirstSlidingFrame) {
    StageFixture f(groundWith(GetParam(), 0), thingsWith(GetParam(), 0));
    pushFrom(f, key::RIGHT);
    ASSERT_NE(f.find(TYPE_PUSH_BLOCK_PUSHED), nullptr);
    f.step(1);
    EXPECT_EQ(pushBlocks(f), 0);
    EXPECT_EQ(f.played(SE_CRASH), 1);
}

TEST_P(PushIntoObstacle, StopsAlignedWhenMetLater) {
    StageFixture f(groundWith(GetParam(), 1), thingsWith(GetParam(), 1));
    pushFrom(f, key::RIGHT);
    ASSERT_NE(f.find(TYPE_PUSH_BLOCK_PUSHED), nullptr);
    f.step(1);
    cObjectBase* block = f.find(TYPE_PUSH_BLOCK);  // ordinary from the end of its first sliding frame
    ASSERT_NE(block, nullptr);
    f.step(10);
    EXPECT_EQ(block->x, 80);
    EXPECT_EQ(block->prevX, 80);
    EXPECT_EQ(block->state, 0);
    EXPECT_EQ(f.played(SE_CRASH), 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, PushIntoObstacle, testing::ValuesIn(OBSTACLES),
                         [](const testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

TEST(PushBlock, FillsTheSeaAndLeavesAFloorAtTheEndOfTheList) {
    StageFixture f({"", "10 10 10 0"}, {"", "100 102"});
    pushFrom(f, key::RIGHT);
    f.step(9);
    ASSERT_EQ(pushBlocks(f), 1);
    ASSERT_NE(f.at(TYPE_SEA, 120, 40), nullptr);
    f.step(1);
    EXPECT_EQ(pushBlocks(f), 0);
    EXPECT_EQ(f.at(TYPE_SEA, 120, 40), nullptr);
    const cObjectBase* last = g_objectList.back();
    EXPECT_EQ(last->type, TYPE_FLOOR);
    EXPECT_EQ(last->x, 120);
    EXPECT_EQ(last->y, 40);
    EXPECT_EQ(f.played(SE_FLOORMAKE), 1);
}

TEST(PushBlock, LeavesTheFieldOnceItsLastPositionPasses600) {
    StageFixture f({}, {"", "20 20 20 20 20 20 20 20 20 20 20 20 100 102"});
    pushFrom(f, key::RIGHT);
    f.step(11);
    ASSERT_EQ(pushBlocks(f), 1);
    EXPECT_EQ(f.find(TYPE_PUSH_BLOCK)->prevX, 608);
    f.step(1);
    EXPECT_EQ(pushBlocks(f), 0);
}

TEST(PushBlock, SpringFaceOnHoldsItSixtyFramesThenSendsItBack) {
    // The spring faces down; the block comes up from below, still just pushed, and does not break.
    StageFixture f({}, {"", "20 12", "20 102"});
    cObjectBase* block = slide(f.find(TYPE_PUSH_BLOCK), DIR_UP, TYPE_PUSH_BLOCK_PUSHED);
    cObjectBase* spring = f.find(TYPE_SPRING);
    f.step(1);
    EXPECT_EQ(block->y, 80);
    EXPECT_EQ(block->state, 12);
    EXPECT_EQ(spring->state, 12);
    f.step(59);
    EXPECT_EQ(block->y, 80);
    EXPECT_EQ(block->state, 12);
    f.step(1);
    EXPECT_EQ(block->y, 80);
    EXPECT_EQ(block->state, DIR_DOWN);
    EXPECT_EQ(block->type, TYPE_PUSH_BLOCK_REBOUND);
    f.step(1);
    EXPECT_EQ(block->y, 88);
    EXPECT_EQ(f.played(SE_CRASH), 0);
}

TEST(PushBlock, SpringFromTheSideStopsIt) {
    StageFixture f({}, {"", "102 20 12"});
    cObjectBase* block = slide(f.find(TYPE_PUSH_BLOCK), DIR_RIGHT);
    f.step(8);
    EXPECT_EQ(block->x, 40);
    EXPECT_EQ(block->state, 0);
    EXPECT_EQ(f.find(TYPE_SPRING)->state, DIR_DOWN);
}

TEST(PushBlock, SlidingBlockStopsBehindARestingOneAndSetsItOff) {
    StageFixture f({}, {"", "102 20 102"});
    cObjectBase* hitter = slide(f.find(TYPE_PUSH_BLOCK, 0), DIR_RIGHT);
    cObjectBase* resting = f.find(TYPE_PUSH_BLOCK, 1);
    f.step(6);
    EXPECT_EQ(hitter->x, 40);
    EXPECT_EQ(hitter->state, 0);
    EXPECT_EQ(resting->state, DIR_RIGHT);
    f.step(2);
    EXPECT_EQ(hitter->x, 40);
    EXPECT_EQ(resting->x, 96);
}

TEST(PushBlock, JustPushedBlockSlidesOnTogetherWithTheOneItHits) {
    StageFixture f({}, {"", "100 102 102"});
    pushFrom(f, key::RIGHT);
    cObjectBase* pushed = f.find(TYPE_PUSH_BLOCK_PUSHED);
    cObjectBase* ahead = f.find(TYPE_PUSH_BLOCK);
    f.step(1);
    EXPECT_EQ(ahead->type, TYPE_PUSH_BLOCK_PUSHED);
    f.step(4);
    EXPECT_EQ(pushed->state, DIR_RIGHT);
    EXPECT_EQ(ahead->state, DIR_RIGHT);
    EXPECT_EQ(pushed->x + 40, ahead->x);
    EXPECT_GT(pushed->x, 40);
}

struct ArrowCase {
    const char* code;
    int32_t dir;
};
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << "arrow " << c.code; }

class PushBlockOnArrow : public testing::TestWithParam<ArrowCase> {};

TEST_P(PushBlockOnArrow, TakesTheArrowsDirectionWhenItCoversIt) {
    StageFixture f({"", std::string("10 10 ") + GetParam().code}, {"", "20 102"});
    cObjectBase* block = slide(f.find(TYPE_PUSH_BLOCK), DIR_RIGHT);
    f.step(4);
    EXPECT_EQ(block->state, DIR_RIGHT);
    f.step(1);
    EXPECT_EQ(block->x, 80);
    EXPECT_EQ(block->state, GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Blocks, PushBlockOnArrow,
                         testing::Values(ArrowCase{"16", DIR_DOWN}, ArrowCase{"17", DIR_LEFT},
                                         ArrowCase{"18", DIR_RIGHT}, ArrowCase{"19", DIR_UP}));

TEST(PushBlock, JustPushedBlockLeavesTheArrowItRestsOn) {
    // The block rests on an up arrow; she pushes it right and it goes right.
    StageFixture f({"", "10 19"}, {"", "100 102"});
    pushFrom(f, key::RIGHT);
    f.step(5);
    const cObjectBase* block = f.find(TYPE_PUSH_BLOCK);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, 80);
    EXPECT_EQ(block->y, 40);
}

TEST(PushBlock, SlidingBlockCrushesEitherDoppelganger) {
    for (int32_t kind : {TYPE_DOPPEL_COPY, TYPE_DOPPEL_MIRROR}) {
        SCOPED_TRACE(kind);
        StageFixture f({}, {"", "102"});
        slide(f.find(TYPE_PUSH_BLOCK), DIR_RIGHT);
        createObjectsForCode(kind, 80, 40);  // the doppelganger codes are their type ids
        f.step(5);
        ASSERT_EQ(f.count(kind), 1);
        f.step(1);
        EXPECT_EQ(f.count(kind), 0);
        EXPECT_EQ(pushBlocks(f), 0);
        EXPECT_EQ(f.played(SE_HIT), 1);
    }
}

TEST(PushBlock, StruckBlockLeavesADoppelgangerAlone) {
    StageFixture f({}, {"", "102"});
    f.find(TYPE_PUSH_BLOCK)->state = PUSH_BLOCK_STRUCK;
    createObjectsForCode(TYPE_DOPPEL_COPY, 0, 40);
    f.step(3);
    EXPECT_EQ(f.count(TYPE_DOPPEL_COPY), 1);
    EXPECT_EQ(pushBlocks(f), 1);
}

TEST(PushBlock, SlidingBlockRunsOverTheHeroine) {
    StageFixture f({}, {"", "102 20 100"});
    slide(f.find(TYPE_PUSH_BLOCK), DIR_RIGHT);
    f.step(6);
    EXPECT_EQ(f.heroine()->type, TYPE_HEROINE_DONE);
    EXPECT_EQ(f.heroine()->state, 100);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
}

}  // namespace
