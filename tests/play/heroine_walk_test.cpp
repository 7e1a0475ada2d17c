// The heroine on her feet: walks and turns from the pad, what stops her, and the belts, ice and
// springs that move her on their own.
#include <gtest/gtest.h>

#include "play/play_state.h"
#include "tests/play/heroine_stage.h"

namespace {

// Holds dir for two frames: the walk starts on the second.
void startWalk(StageFixture& f, int32_t dir) {
    // dir is a pad key such as key::RIGHT, not a DIR_ value. After the call she has done one frame
    // of walking, so a full tile needs 9 more.
    f.step(1, {dir});
    f.step(1, {dir});
}

}  // namespace

TEST(HeroineWalk, StartsOnTheSecondFrameADirectionIsHeld) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.tap({key::RIGHT});
    EXPECT_EQ(h->x, px(5));
    EXPECT_EQ(h->state, 12);
    // The tap does not count towards the new hold: this is a first frame again. The second frame
    // starts the walk and already moves her 4 pixels.
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->x, px(5));
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->state, DIR_RIGHT);
    EXPECT_EQ(h->anim, DIR_RIGHT);
    EXPECT_EQ(h->busy, 1);
    EXPECT_EQ(h->x, px(5) + 4);
}

TEST(HeroineWalk, TakesTenFramesPerTileAndCountsOneMove) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(1, {key::RIGHT});
    // 9 walking frames of 4 pixels make 36. The tenth completes the 40 of a tile, and the move is
    // counted on arrival, not at the start.
    f.step(9, {key::RIGHT});
    EXPECT_EQ(h->x, px(5) + 36);
    EXPECT_EQ(g_playState.moves, 0);
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->x, px(6));
    EXPECT_EQ(h->state, 16);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(g_playState.moves, 1);
    // Still held: the next step follows without a pause.
    f.step(10, {key::RIGHT});
    EXPECT_EQ(h->x, px(7));
    EXPECT_EQ(g_playState.moves, 2);
}

// Two cases name the losing key first, to show that the order in the key list plays no part.
TEST(HeroineWalk, FirstHeldDirectionInOrderDownUpLeftRightWins) {
    struct Case {
        Keys keys;
        int32_t state;
    } cases[] = {
        {{key::DOWN, key::LEFT}, DIR_DOWN},
        {{key::UP, key::RIGHT}, DIR_UP},
        {{key::RIGHT, key::LEFT}, DIR_LEFT},
        {{key::UP, key::DOWN}, DIR_DOWN},
    };
    for (const Case& c : cases) {
        StageFixture f({}, things({{5, 5, 100}}));
        f.step(2, c.keys);
        EXPECT_EQ(heroineOf(f)->state, c.state) << "keys " << c.keys[0] << "+" << c.keys[1];
    }
}

TEST(HeroineWalk, SquareHeldTurnsInPlaceWithoutAMove) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(2, {key::SQUARE});
    f.step(1, {key::SQUARE, key::LEFT});
    EXPECT_EQ(h->state, 14);
    EXPECT_EQ(h->anim, 14);
    EXPECT_EQ(h->busy, 0);
    // While SQUARE stays down the held direction walks nowhere.
    f.step(5, {key::SQUARE, key::LEFT});
    EXPECT_EQ(h->x, px(5));
    EXPECT_EQ(h->state, 14);
    // Of two directions pressed together the later in down, up, left, right wins.
    f.step(1, {key::SQUARE});
    f.step(1, {key::SQUARE, key::DOWN, key::RIGHT});
    EXPECT_EQ(h->state, 16);
    EXPECT_EQ(h->x, px(5));
    EXPECT_EQ(h->y, px(5));
    EXPECT_EQ(g_playState.moves, 0);
}

TEST(HeroineWalk, NoWalkInTheFramesSquareGoesDownAndComesUp) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(1, {key::RIGHT});
    // RIGHT is in its second frame and would start the walk here, but SQUARE going down prevents
    // it. Nor does it turn her to 16, as RIGHT was held before SQUARE.
    f.step(1, {key::RIGHT, key::SQUARE});
    EXPECT_EQ(h->state, 12);
    f.step(1, {key::RIGHT, key::SQUARE});
    EXPECT_EQ(h->state, 12);
    // The frame of the release is blocked too; on the next one RIGHT, held throughout, starts the
    // walk at once.
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->state, 12);
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->state, DIR_RIGHT);
}

TEST(HeroineWalk, MovesStopAt999) {
    StageFixture f({}, things({{5, 5, 100}}));
    g_playState.moves = 999;
    f.step(11, {key::RIGHT});
    EXPECT_EQ(heroineOf(f)->x, px(6));
    EXPECT_EQ(g_playState.moves, 999);
    // The limit is not tied to counting a move: one frame without keys brings 1500 down to 999.
    g_playState.moves = 1500;
    f.step(1);
    EXPECT_EQ(g_playState.moves, 999);
}

// Code 50 is solid here because of the 41 placed in the corner; without it the block is open. A
// spring of code 14 faces right, so she meets its back coming from the left, and code 12 shows her
// its side.
TEST(HeroineBlocked, StaysOnHerTileFacingTheObstacle) {
    const BlockedCase cases[] = {
        {"sea", {{6, 5, 0}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"wall", {{6, 5, 1}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"hole", {{6, 5, 2}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"spike", {{6, 5, 8}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"invisible spike", {{6, 5, 9}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"solid colour block", {{0, 0, 41}, {6, 5, 50}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"spring's side", {{6, 5, 12}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"spring's back", {{6, 5, 14}}, {{5, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"star block", {}, {{5, 5, 100}, {6, 5, 101}}, key::RIGHT, DIR_RIGHT},
        {"field's right edge", {}, {{13, 5, 100}}, key::RIGHT, DIR_RIGHT},
        {"field's left edge", {}, {{0, 5, 100}}, key::LEFT, DIR_LEFT},
        {"field's top edge", {}, {{5, 0, 100}}, key::UP, DIR_UP},
        {"field's bottom edge", {}, {{5, 11, 100}}, key::DOWN, DIR_DOWN},
    };
    for (const BlockedCase& c : cases) expectBlocked(c);
}

// Being carried is 20 plus the belt's direction, 26 for code 5. Each tile takes 10 frames like a
// step, and busy stays set across the tiles. The ride adds no moves to the one for walking on.
TEST(HeroineBelts, CarryHerTileByTileUntilFloor) {
    StageFixture f(ground({{3, 5, 5}, {4, 5, 5}}), things({{2, 5, 100}}));
    cMainChara* h = heroineOf(f);
    startWalk(f, key::RIGHT);
    f.step(9);
    EXPECT_EQ(h->x, px(3));
    EXPECT_EQ(h->state, 26);
    EXPECT_EQ(h->busy, 1);
    f.step(10);
    EXPECT_EQ(h->x, px(4));
    EXPECT_EQ(h->state, 26);
    f.step(10);
    EXPECT_EQ(h->x, px(5));
    EXPECT_EQ(h->state, 16);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(g_playState.moves, 1);
}

// The belt and the wall take turns: 26 when the belt sends her, 46 when the wall cancels it, then
// 26 again. In 46 she is free to walk.
TEST(HeroineBelts, ObstacleAfterTheBeltLetsHerWalkAwayInTheFreeFrames) {
    StageFixture f(ground({{3, 5, 5}, {4, 5, 1}}), things({{3, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(1);
    EXPECT_EQ(h->state, 26);
    f.step(1);
    EXPECT_EQ(h->state, 46);
    EXPECT_EQ(h->x, px(3));
    f.step(1);
    EXPECT_EQ(h->state, 26);
    // The first frame the cancel frees her, she walks off.
    f.step(11, {key::LEFT});
    EXPECT_EQ(h->x, px(2));
    EXPECT_EQ(h->state, 14);
}

// The wall in row 4 comes ahead of the belt in row 5, the reverse of the stage above. She ends up
// in 28 with busy set, so the held LEFT does not get her off.
TEST(HeroineBelts, ObstacleBeforeTheBeltHoldsHerForGood) {
    StageFixture f(ground({{3, 4, 1}, {3, 5, 6}}), things({{3, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(20, {key::LEFT});
    EXPECT_EQ(h->x, px(3));
    EXPECT_EQ(h->y, px(5));
    EXPECT_EQ(h->state, 28);
    EXPECT_EQ(h->busy, 1);
}

TEST(HeroineIce, SlidesUntilStoppedAndStaysUntilSheWalks) {
    StageFixture f(ground({{2, 5, 7}, {3, 5, 7}, {4, 5, 7}, {5, 5, 1}}), things({{1, 5, 100}}));
    cMainChara* h = heroineOf(f);
    startWalk(f, key::RIGHT);
    // With the frame from startWalk, 30 frames take her over three tiles to column 4. The other
    // frames show that a cancelled slide is not started again while she stands on the ice.
    f.step(40);
    EXPECT_EQ(h->x, px(4));
    EXPECT_EQ(h->state, 46);
    EXPECT_EQ(h->anim, 16);
    EXPECT_EQ(g_playState.moves, 1);
    startWalk(f, key::LEFT);
    // 1 + 29 frames of 4 pixels are 120: one tile walked and two slid, back to column 1. The
    // slides add no move to the one walked.
    f.step(29);
    EXPECT_EQ(h->x, px(1));
    EXPECT_EQ(h->state, 14);
    EXPECT_EQ(g_playState.moves, 2);
}

TEST(HeroineIce, AfterACancelTheFirstSlideEndedWithSquareHeldCountsAMove) {
    // The run without SQUARE is the measure: one move each way makes 2, and SQUARE adds one to it.
    for (bool square : {false, true}) {
        StageFixture f(ground({{2, 5, 7}, {3, 5, 7}, {4, 5, 7}, {5, 5, 1}}), things({{1, 5, 100}}));
        startWalk(f, key::RIGHT);
        f.step(40);  // slid into the wall: a cancelled move
        startWalk(f, key::LEFT);
        f.step(29, square ? Keys{key::SQUARE} : Keys{});
        EXPECT_EQ(heroineOf(f)->x, px(1));
        // Two slides end with SQUARE held; only the first after the cancel counts.
        EXPECT_EQ(g_playState.moves, square ? 3 : 2) << "square " << square;
    }
}

// A spring of code 13 faces left, towards her. The throw is 30 plus the new direction, 34, and
// sets the spring to 14, its own direction plus 10.
TEST(HeroineSprings, FaceOnThrowsHerBackToTheFieldEdge) {
    StageFixture f(ground({{5, 5, 13}}), things({{4, 5, 100}}));
    cMainChara* h = heroineOf(f);
    startWalk(f, key::RIGHT);
    EXPECT_EQ(h->x, px(4));
    EXPECT_EQ(h->state, 34);
    EXPECT_EQ(h->anim, 24);
    EXPECT_EQ(h->busy, 1);
    EXPECT_EQ(f.played(SE_SPRING), 1);
    EXPECT_EQ(f.find(TYPE_SPRING)->state, 14);
    f.step(1);
    EXPECT_EQ(h->x, px(4) - 8);
    // 8 pixels a frame, twice her walking pace: 160 / 8 = 20 frames to x = 0. She is still in the
    // throw there; the field's edge ends it one frame later, and no move is counted.
    f.step(19);
    EXPECT_EQ(h->x, 0);
    EXPECT_EQ(h->state, 34);
    f.step(1);
    EXPECT_EQ(h->x, 0);
    EXPECT_EQ(h->state, 14);
    EXPECT_EQ(h->anim, 14);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(g_playState.moves, 0);
    EXPECT_EQ(f.played(SE_SPRING), 1);
}
