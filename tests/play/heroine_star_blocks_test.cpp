// The heroine's star blocks: raised with TRIANGLE on the tile she faces, kept only on bare floor
// inside the field, taken away again with TRIANGLE; and the stars she collects.
#include <gtest/gtest.h>

#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/play/heroine_stage.h"

// The raise is the first pass and the block is still new on the second. Raising changes her anim
// to 62, 60 plus the direction, but leaves her standing state 12 as it is.
TEST(HeroineStarBlock, RaisedOnFloorSettlesOnTheThirdPassAndBlocks) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(1, {key::TRIANGLE});
    ASSERT_NE(f.at(TYPE_NEW_STAR_BLOCK, px(5), px(6)), nullptr);
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 1);
    EXPECT_EQ(h->anim, 62);
    EXPECT_EQ(h->state, 12);
    f.step(1);
    EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 1);
    f.step(1);
    EXPECT_NE(f.at(TYPE_STAR_BLOCK, px(5), px(6)), nullptr);
    // The action cell shows for 15 draws from the raise.
    f.step(12);
    EXPECT_EQ(h->anim, 62);
    f.step(1);
    EXPECT_EQ(h->anim, 12);
    // Long enough for a whole step (1 frame to press, 10 to walk), so an unchanged y shows that
    // the settled block stops her.
    f.step(12, {key::DOWN});
    EXPECT_EQ(h->y, px(5));
    EXPECT_EQ(g_playState.moves, 0);
}

// Each case puts one thing on (5, 6), in front of her. Being passable or unseen does not help: the
// open colour block and the invisible tile floor refuse the block like a wall does.
TEST(HeroineStarBlock, RaisedOverAnythingButBareFloorVanishesAtOnce) {
    const UnderBlockCase cases[] = {
        {"sea", {{5, 6, 0}}, {}},
        {"wall", {{5, 6, 1}}, {}},
        {"hole", {{5, 6, 2}}, {}},
        {"belt", {{5, 6, 3}}, {}},
        {"ice", {{5, 6, 7}}, {}},
        {"spike", {{5, 6, 8}}, {}},
        {"tile floor", {{5, 6, 11}}, {}},
        {"invisible tile floor", {{5, 6, 65}}, {}},
        {"spring", {{5, 6, 12}}, {}},
        {"arrow", {{5, 6, 16}}, {}},
        {"crumbling floor", {{5, 6, 22}}, {}},
        {"warp", {{5, 6, 23}}, {}},
        {"colour switch", {{5, 6, 40}}, {}},
        {"open colour block", {{5, 6, 50}}, {}},
        {"star", {}, {{5, 6, 103}}},
    };
    for (const UnderBlockCase& c : cases) expectRaisedBlockVanishes(c);
}

// She stands on the last tile of each side: columns run from 0 to 13 and rows from 0 to 11, so the
// raised block would land one tile outside.
TEST(HeroineStarBlock, RaisedOutsideTheFieldVanishes) {
    struct Case {
        Cell heroine;
        int32_t turn;  // 0: keep facing down
        int32_t dir;
    } cases[] = {
        {{5, 11, 100}, 0, DIR_DOWN},
        {{0, 5, 100}, key::LEFT, DIR_LEFT},
        {{13, 5, 100}, key::RIGHT, DIR_RIGHT},
        {{5, 0, 100}, key::UP, DIR_UP},
    };
    for (const Case& c : cases) {
        StageFixture f({}, things({c.heroine}));
        if (c.turn) {
            f.step(2, {key::SQUARE});
            f.step(1, {key::SQUARE, c.turn});
            // SQUARE stays down with the direction, which keeps her from walking. A direction held
            // without SQUARE would make TRIANGLE raise nothing.
            f.step(1, {key::SQUARE, c.turn, key::TRIANGLE});
        } else {
            f.step(1, {key::TRIANGLE});
        }
        EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 0) << "facing " << c.dir;
        EXPECT_EQ(f.played(SE_HAIRAMAKE), 1) << "facing " << c.dir;
        // The action cell shows even though no block is left, for example 66 when she faces right.
        EXPECT_EQ(heroineOf(f)->anim, 60 + c.dir) << "facing " << c.dir;
    }
}

TEST(HeroineStarBlock, TriangleTakesAwayASolidBlockInFront) {
    StageFixture f({}, things({{5, 5, 100}, {5, 6, 101}}));
    f.step(1, {key::TRIANGLE});
    // The block raised on the same tile vanishes by its own rule; the solid one is taken away.
    EXPECT_EQ(f.count(TYPE_STAR_BLOCK), 0);
    EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 0);
    // One sound for the raise and one for the removal, both from the same press.
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 2);
    // 1 frame to press and 10 to walk bring her to y = 240, which proves the tile is free again.
    f.step(11, {key::DOWN});
    EXPECT_EQ(heroineOf(f)->y, px(6));
}

TEST(HeroineStarBlock, TakingABlockAwayAfterAStepRestartsTheActionCell) {
    StageFixture f({}, things({{5, 5, 100}, {5, 6, 101}}));
    cMainChara* h = heroineOf(f);
    f.step(1, {key::DOWN});
    // The walk starts on this frame and meets the block, and TRIANGLE removes it. She is still put
    // back to stand in 12, so the step itself is lost.
    f.step(1, {key::DOWN, key::TRIANGLE});
    EXPECT_EQ(f.count(TYPE_STAR_BLOCK), 0);
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 1);  // walking, she raised none
    EXPECT_EQ(h->state, 12);
    EXPECT_EQ(h->anim, 62);
    // With the frame of the removal this makes 15 draws of the action cell, counted afresh from
    // the removal; the next frame shows her standing.
    f.step(14);
    EXPECT_EQ(h->anim, 62);
    f.step(1);
    EXPECT_EQ(h->anim, 12);
}

TEST(HeroineStarBlock, WalkingIntoANewBlockHoldsHerWalkingUntilItSettles) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(1, {key::TRIANGLE});
    f.step(1, {key::DOWN});
    // Third pass for the block: it settles in the same frame in which she first walks into it. She
    // is held on her tile but keeps the walking state 2; the stance 12 comes one frame later, from
    // the settled block.
    f.step(1, {key::DOWN});
    EXPECT_EQ(h->y, px(5));
    EXPECT_EQ(h->state, DIR_DOWN);
    EXPECT_EQ(h->busy, 0);
    ASSERT_NE(f.at(TYPE_STAR_BLOCK, px(5), px(6)), nullptr);
    f.step(1, {key::DOWN});
    EXPECT_EQ(h->y, px(5));
    EXPECT_EQ(h->state, 12);
}

TEST(HeroineStarBlock, RaisedAfterACancelledSlidePlaysNoSound) {
    StageFixture f(ground({{5, 5, 7}, {5, 6, 1}}), things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(2);  // the ice sends her down into the wall
    ASSERT_EQ(h->state, 42);
    f.step(1, {key::TRIANGLE});
    // From a normal stance the same press plays the sound even when the block vanishes. After a
    // cancelled slide the action cell alone shows, and state 42 stays.
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 0);
    EXPECT_EQ(h->anim, 62);
    EXPECT_EQ(h->state, 42);
}

TEST(HeroineStarBlock, TriangleWithAHeldDirectionWalksAndRaisesNothing) {
    StageFixture f({}, things({{5, 5, 100}}));
    f.step(1, {key::RIGHT});
    // The frame on which the held direction starts the walk; the walk wins over TRIANGLE.
    f.step(1, {key::RIGHT, key::TRIANGLE});
    EXPECT_EQ(heroineOf(f)->state, DIR_RIGHT);
    EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 0);
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 0);
}

TEST(HeroineStars, EachStarCountsDownAndTheLastBringsTheClearPose) {
    StageFixture f({}, things({{2, 5, 100}, {3, 5, 103}, {4, 5, 103}}));
    cMainChara* h = heroineOf(f);
    // Gives the music a real handle, so that the stop can be told from other sound calls below.
    // Which file it plays does not matter.
    g_bgm = LunaSound::CreateFromFile(PLAY_SOUND_FILES[SE_SWITCH], 0, 1, 0, 1);
    ASSERT_NE(g_bgm, LUNA_NO_SOUND);
    ASSERT_EQ(g_playState.starsLeft, 2);
    // 1 frame to press and 10 to walk: she reaches the first star's tile and collects it on
    // arrival.
    f.step(11, {key::RIGHT});
    EXPECT_EQ(f.played(SE_GETSTAR), 1);
    EXPECT_EQ(g_playState.starsLeft, 1);
    EXPECT_EQ(f.count(TYPE_STAR), 1);
    EXPECT_EQ(h->state, 16);
    EXPECT_EQ(f.played(SE_STAGECLEAR), 0);
    f.step(10, {key::RIGHT});
    EXPECT_EQ(f.played(SE_GETSTAR), 2);
    EXPECT_EQ(g_playState.starsLeft, 0);
    EXPECT_EQ(f.count(TYPE_STAR), 0);
    EXPECT_EQ(h->state, 99);
    EXPECT_EQ(h->anim, 99);
    // The pose and the clear sound come in the frame of the last star, while the type changes on a
    // later update.
    EXPECT_EQ(h->type, TYPE_HEROINE);
    EXPECT_EQ(f.played(SE_STAGECLEAR), 1);
    int32_t stops = 0;
    for (const LunaTesting::SoundCall& call : LunaTesting::SoundCalls())
        stops += call.kind == LunaTesting::SoundCallKind::Stop && call.handle == g_bgm;
    EXPECT_EQ(stops, 1);
    // Should the update pass run on, she leaves the heroine's type for good and stands in the pose.
    f.step(3, {key::RIGHT});
    EXPECT_EQ(h->type, TYPE_HEROINE_DONE);
    EXPECT_EQ(h->x, px(4));
    EXPECT_EQ(h->busy, 1);
    // g_bgm is a global that outlives the test, so it must not keep a released handle.
    LunaSound::Release(g_bgm);
    g_bgm = LUNA_NO_SOUND;
}
