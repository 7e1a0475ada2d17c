// The heroine's side of meeting the blocks and the hammer: they stop her; CIRCLE pushes a block or
// swings the head, a carried block takes her direction. What the blocks do then is their own.
#include <gtest/gtest.h>

#include "play/play_state.h"
#include "tests/play/heroine_stage.h"

namespace {

// Turns her in place to face dir, then lets SQUARE go.
void face(StageFixture& f, int32_t dirKey) {
    // SQUARE goes down before the direction, since a direction already held when SQUARE comes does
    // not turn her. The last step has no keys, so that the test's next press stands alone.
    f.step(2, {key::SQUARE});
    f.step(1, {key::SQUARE, dirKey});
    f.step(1);
}

}  // namespace

// A hammer's code is placed up and to the left of its parts. Code 61 at (5, 3) puts the head two
// rows down and one column right, on (6, 5) beside her; code 64 at (4, 3) puts the pivot on (5, 4)
// above her. CIRCLE is not pressed, so nothing gives way.
TEST(HeroineBlocked, ByBlocksAndTheHammerHead) {
    const BlockedCase cases[] = {
        {"push block", {}, {{5, 5, 100}, {5, 4, 102}}, key::UP, DIR_UP},
        {"hammer head", {}, {{5, 5, 100}, {5, 3, 61}}, key::RIGHT, DIR_RIGHT},
        {"hammer pivot", {}, {{5, 5, 100}, {4, 3, 64}}, key::UP, DIR_UP},
    };
    for (const BlockedCase& c : cases) expectBlocked(c);
}

// Both blocks lie on (5, 6), the tile in front of her, because she starts facing down.
TEST(HeroineStarBlock, RaisedOverABlockVanishesAtOnce) {
    const UnderBlockCase cases[] = {
        {"push block", {}, {{5, 6, 102}}},
        {"carried block", {}, {{5, 6, 108}}},
    };
    for (const UnderBlockCase& c : cases) expectRaisedBlockVanishes(c);
}

TEST(HeroinePush, CircleFacingABlockPushesItAndCountsNoMove) {
    struct Case {
        int32_t key, dir;
        Cell block;
    } cases[] = {
        {key::DOWN, DIR_DOWN, {5, 6, 102}},
        {key::LEFT, DIR_LEFT, {4, 5, 102}},
        {key::RIGHT, DIR_RIGHT, {6, 5, 102}},
        {key::UP, DIR_UP, {5, 4, 102}},
    };
    for (const Case& c : cases) {
        StageFixture f({}, things({{5, 5, 100}, c.block}));
        cMainChara* h = heroineOf(f);
        // Looked up before the push, as the push changes the block's type and a later search for
        // TYPE_PUSH_BLOCK would miss it.
        cObjectBase* block = f.at(TYPE_PUSH_BLOCK, px(c.block.column), px(c.block.row));
        ASSERT_NE(block, nullptr);
        face(f, c.key);
        f.step(1, {key::CIRCLE});
        EXPECT_EQ(block->type, TYPE_PUSH_BLOCK_PUSHED) << "facing " << c.dir;
        EXPECT_EQ(block->state, c.dir) << "facing " << c.dir;
        // Pushing is 50 plus the direction, for example 54 to the left, in both state and anim.
        EXPECT_EQ(h->state, 50 + c.dir) << "facing " << c.dir;
        EXPECT_EQ(h->anim, 50 + c.dir) << "facing " << c.dir;
        EXPECT_EQ(h->busy, 1) << "facing " << c.dir;
        EXPECT_EQ(f.played(SE_BLOCKPUSH), 1) << "facing " << c.dir;
        // The push holds her for 12 frames after the press: at 11 she is still in it, at 12 she
        // stands again with busy cleared.
        f.step(11);
        EXPECT_EQ(h->state, 50 + c.dir) << "facing " << c.dir;
        f.step(1);
        EXPECT_EQ(h->state, 10 + c.dir) << "facing " << c.dir;
        EXPECT_EQ(h->busy, 0) << "facing " << c.dir;
        EXPECT_EQ(g_playState.moves, 0) << "facing " << c.dir;
    }
}

TEST(HeroinePush, WalkingIntoABlockWithCirclePushesIt) {
    StageFixture f({}, things({{4, 5, 100}, {5, 5, 102}}));
    cMainChara* h = heroineOf(f);
    cObjectBase* block = f.find(TYPE_PUSH_BLOCK);
    f.step(1, {key::RIGHT});
    // The walk would start on this second frame. With CIRCLE down the block is pushed in the same
    // frame, so she ends in state 56 and not in the blocked stance 16, still on her tile.
    f.step(1, {key::RIGHT, key::CIRCLE});
    EXPECT_EQ(h->x, px(4));
    EXPECT_EQ(h->state, 56);
    EXPECT_EQ(block->type, TYPE_PUSH_BLOCK_PUSHED);
    EXPECT_EQ(block->state, DIR_RIGHT);
}

TEST(HeroinePush, FromACancelledSlideSheReturnsToTheCancelledStance) {
    StageFixture f(ground({{5, 5, 7}}), things({{5, 5, 100}, {5, 6, 102}}));
    cMainChara* h = heroineOf(f);
    f.step(2);  // the ice sends her into the block
    ASSERT_EQ(h->state, 42);
    f.step(1, {key::CIRCLE});
    // State 60 plus direction marks a push begun from a cancelled slide, 40 plus direction. It
    // looks the same as any push (anim 52), but the state remembers which stance to go back to.
    EXPECT_EQ(h->state, 62);
    EXPECT_EQ(h->anim, 52);
    f.step(12);
    EXPECT_EQ(h->state, 42);
    EXPECT_EQ(h->anim, 12);
    EXPECT_EQ(h->busy, 0);
    EXPECT_EQ(h->y, px(5));  // the ice leaves a cancelled stance alone
    EXPECT_EQ(g_playState.moves, 0);
}

TEST(HeroinePush, APushFollowedByASlideCountsOneMove) {
    StageFixture f(ground({{5, 5, 7}}), things({{5, 5, 100}, {5, 6, 102}}));
    cMainChara* h = heroineOf(f);
    f.step(2);
    f.step(1, {key::DOWN});
    // Starting a walk first drops the cancelled stance, so the push is the plain 52 and not 62.
    // That is why the ice may take her afterwards, where the test above leaves her in 42.
    f.step(1, {key::DOWN, key::CIRCLE});
    ASSERT_EQ(h->state, 52);
    f.step(12);
    EXPECT_EQ(h->state, 22);  // the action over, the ice takes her after the block
    EXPECT_EQ(g_playState.moves, 0);
    // The move is counted one frame after state 22 is set, as the slide gets under way; the 20
    // frames after it add nothing.
    f.step(1);
    EXPECT_EQ(g_playState.moves, 1);
    f.step(20);
    EXPECT_EQ(g_playState.moves, 1);
}

// A swing shows as 20 plus her direction in the head's state, 26 or 24. From below the head reads
// 2, with no 20 added, yet her push state and the sound come all the same.
TEST(HeroineHammer, CircleSwingsTheHeadOnlyFromTheSideItSwingsTo) {
    // Code 61 at (4, 3): the head rests below the pivot, on (5, 5).
    struct Case {
        const char* what;
        Cell heroine;
        int32_t key;
        int32_t headAfter, herState;
    } cases[] = {
        {"from the left", {4, 5, 100}, key::RIGHT, 26, 56},
        {"from the right", {6, 5, 100}, key::LEFT, 24, 54},
        {"from below", {5, 6, 100}, key::UP, 2, 58},
    };
    for (const Case& c : cases) {
        StageFixture f({}, things({{4, 3, 61}, c.heroine}));
        cMainChara* h = heroineOf(f);
        cObjectBase* head = f.find(TYPE_HAMMER_HEAD);
        ASSERT_NE(head, nullptr);
        f.step(1, {c.key});
        f.step(1, {c.key, key::CIRCLE});
        EXPECT_EQ(head->state, c.headAfter) << c.what;
        EXPECT_EQ(h->state, c.herState) << c.what;
        EXPECT_EQ(h->busy, 1) << c.what;
        EXPECT_EQ(f.played(SE_TONKACHIMOVE), 1) << c.what;
        // In each case she stays on her own tile, because the head stopped the walk that reached
        // it.
        EXPECT_EQ(h->x, px(c.heroine.column)) << c.what;
        EXPECT_EQ(h->y, px(c.heroine.row)) << c.what;
    }
}

TEST(HeroineCarry, WalkingIntoACarriedBlockStopsHerAndSendsItHerWay) {
    StageFixture f({}, things({{4, 5, 100}, {5, 5, 108}}));
    cMainChara* h = heroineOf(f);
    cObjectBase* block = f.find(TYPE_CARRIED_BLOCK);
    f.step(2, {key::RIGHT});
    EXPECT_EQ(h->x, px(4));
    // No CIRCLE is needed here: touching the block gives it her direction, 6, while she is put
    // back to stand in 16.
    EXPECT_EQ(h->state, 16);
    EXPECT_EQ(block->state, DIR_RIGHT);
}
