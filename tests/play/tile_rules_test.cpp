// What the ground does to the heroine walking over it: belts, ice, crumbling floors, switches with
// their colour blocks, warps and the settling of star blocks she makes.
#include <gtest/gtest.h>

#include "play/heroine.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "tests/support/stage_fixture.h"

namespace {

// Frames of holding a direction that walk exactly n tiles: the first frame only presses it.
int32_t walkFrames(int32_t tiles) { return 1 + 10 * tiles; }

void walk(StageFixture& f, int32_t direction, int32_t tiles = 1) {
    f.step(walkFrames(tiles), {direction});
    f.step(1);
}

cMainChara& her(StageFixture& f) { return *static_cast<cMainChara*>(f.heroine()); }

}  // namespace

TEST(Belt, CarriesHerOneTileAndLeavesHerStanding) {
    StageFixture f({"", "10 5 10"}, {"", "100"});
    walk(f, key::RIGHT);
    f.step(10);
    EXPECT_EQ(her(f).x, 80);
    EXPECT_EQ(her(f).state, 16);
    EXPECT_EQ(g_playState.moves, 1);
}

TEST(Belt, ObstacleAfterTheBeltLetsHerWalkAway) {
    // The wall comes after the belt in the list: every other frame she is free to walk.
    StageFixture f({"", "10 5 1"}, {"", "100"});
    walk(f, key::RIGHT);
    f.step(2);
    EXPECT_EQ(her(f).x, 40);
    f.step(walkFrames(1) + 1, {key::DOWN});
    EXPECT_GT(her(f).y, 40);
    EXPECT_EQ(her(f).x, 40);
}

TEST(Belt, ObstacleBeforeTheBeltHoldsHerForGood) {
    // The wall comes before the belt: the belt takes her back in the same frame, she is never free.
    StageFixture f({"", "1 4 10"}, {"", "20 20 100"});
    walk(f, key::LEFT);
    f.step(30, {key::DOWN});
    EXPECT_EQ(her(f).x, 40);
    EXPECT_EQ(her(f).y, 40);
    EXPECT_EQ(her(f).state, 24);
}

TEST(Ice, SlidesHerOnToTheFirstFloor) {
    StageFixture f({"", "10 7 7 10"}, {"", "100"});
    walk(f, key::RIGHT);
    f.step(20);
    EXPECT_EQ(her(f).x, 120);
    EXPECT_EQ(her(f).state, 16);
    EXPECT_EQ(g_playState.moves, 1);
}

TEST(Ice, SlideStoppedByAWallLeavesHerOnTheIce) {
    StageFixture f({"", "10 7 7 1"}, {"", "100"});
    walk(f, key::RIGHT);
    f.step(30);
    EXPECT_EQ(her(f).x, 80);
    EXPECT_EQ(her(f).state, 46);
}

TEST(CrumblingFloor, BreaksIntoSeaOnceSheHasLeftIt) {
    StageFixture f({"", "10 22 10"}, {"", "100"});
    f.step(walkFrames(2) - 1, {key::RIGHT});  // one frame short of leaving it
    EXPECT_EQ(f.count(TYPE_CRUMBLE), 1);
    EXPECT_EQ(f.find(TYPE_CRUMBLE)->state, TYPE_HEROINE);
    EXPECT_EQ(f.played(SE_BREAK), 0);
    f.step(1, {key::RIGHT});
    f.step(1);
    EXPECT_EQ(f.count(TYPE_CRUMBLE), 0);
    EXPECT_NE(f.at(TYPE_SEA, 40, 40), nullptr);
    EXPECT_EQ(f.played(SE_BREAK), 1);
    walk(f, key::LEFT);  // the sea stops her
    EXPECT_EQ(her(f).x, 80);
}

TEST(ColorSwitch, TogglesOncePerArrival) {
    StageFixture f({"", "10 40 10"}, {"", "100"});
    cObjectBase* sw = f.find(40);
    walk(f, key::RIGHT);
    EXPECT_EQ(sw->state, 1);
    f.step(10);
    f.step(2, {key::SQUARE});
    f.step(2, {key::SQUARE, key::UP});  // turning on the switch is no arrival
    f.step(2);
    EXPECT_EQ(sw->state, 1);
    EXPECT_EQ(f.played(SE_SWITCH), 1);
    walk(f, key::RIGHT);
    walk(f, key::LEFT);
    EXPECT_EQ(sw->state, 0);
    EXPECT_EQ(f.played(SE_SWITCH), 2);
}

TEST(ColorBlock, PlacedBeforeItsSwitchFollowsAFrameLate) {
    StageFixture f({"50", "10 40", "50"}, {"", "100"});
    cObjectBase* before = f.find(50, 0);
    cObjectBase* after = f.find(50, 1);
    f.step(walkFrames(1), {key::RIGHT});
    ASSERT_EQ(f.find(40)->state, 1);
    EXPECT_EQ(after->state, 1);
    EXPECT_EQ(before->state, 0);
    f.step(1);
    EXPECT_EQ(before->state, 1);
}

TEST(Warp, SendsHerToThePartnerAndNotBack) {
    StageFixture f({"", "10 25 10 10 25 10"}, {"", "100"});
    f.step(walkFrames(1), {key::RIGHT});
    EXPECT_EQ(her(f).x, 160);
    EXPECT_EQ(her(f).y, 40);
    EXPECT_EQ(f.played(SE_WARP), 1);
    f.step(30);
    EXPECT_EQ(her(f).x, 160);
    EXPECT_EQ(f.played(SE_WARP), 1);
    walk(f, key::RIGHT);
    walk(f, key::LEFT);  // back onto the partner: sent to the first warp
    EXPECT_EQ(her(f).x, 40);
    EXPECT_EQ(f.played(SE_WARP), 2);
}

TEST(Warp, WithoutPartnerSendsToTheTopLeftCell) {
    StageFixture f({"", "10 26 10"}, {"", "20 20 100"});
    walk(f, key::LEFT);
    EXPECT_EQ(her(f).x, 0);
    EXPECT_EQ(her(f).y, 0);
}

TEST(StarBlock, SettlesOnTheThirdPass) {
    StageFixture f({}, {"", "100"});
    f.step(1, {key::TRIANGLE});
    cObjectBase* block = f.find(TYPE_NEW_STAR_BLOCK);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->x, 0);
    EXPECT_EQ(block->y, 80);
    f.step(1);
    EXPECT_EQ(block->type, TYPE_NEW_STAR_BLOCK);
    f.step(1);
    EXPECT_EQ(block->type, TYPE_STAR_BLOCK);
}

TEST(StarBlock, VanishesOverAnythingButBareFloor) {
    // The tile in front of her (facing down from (0, 40)) holds each of these in turn.
    struct Case {
        const char* ground;
        const char* thing;
    };
    const Case cases[] = {{"0", "20"},  {"2", "20"},  {"3", "20"},  {"7", "20"},  {"11", "20"},
                          {"65", "20"}, {"22", "20"}, {"40", "20"}, {"23", "20"}, {"12", "20"},
                          {"16", "20"}, {"50", "20"}, {"10", "103"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " / " + c.thing);
        StageFixture f({"", "", c.ground}, {"", "100", c.thing});
        f.step(1, {key::TRIANGLE});
        f.step(3);
        EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK) + f.count(TYPE_STAR_BLOCK), 0);
    }
    StageFixture floor({}, {"", "100"});
    floor.step(1, {key::TRIANGLE});
    floor.step(3);
    EXPECT_EQ(floor.count(TYPE_STAR_BLOCK), 1);
}

TEST(StarBlock, VanishesOutsideTheField) {
    StageFixture f({}, {"", "", "", "", "", "", "", "", "", "", "", "100"});
    f.step(1, {key::TRIANGLE});
    EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 0);
    f.step(3);
    EXPECT_EQ(f.count(TYPE_STAR_BLOCK), 0);
}

TEST(Warp, SlidingPushBlockGoesOnFromThePartner) {
    // Heroine, block, warp in row 1; the partner in row 2, a wall further along it.
    StageFixture f({"", "10 10 27", "10 10 10 10 10 27 10 10 1"}, {"", "100 102"});
    f.step(1, {key::SQUARE});
    f.step(1, {key::SQUARE, key::RIGHT});  // turn to face the block
    f.step(1);
    f.step(1, {key::CIRCLE});
    f.step(40);
    cObjectBase* block = f.find(TYPE_PUSH_BLOCK);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->y, 80);
    EXPECT_EQ(block->x, 280);  // slid on from the partner at 200 up to the wall
    EXPECT_EQ(f.played(SE_WARP), 1);
}
