// The heroine's death: killed by others or by a doppelganger's touch, the dying sequence; and her
// drawing.
#include <gtest/gtest.h>

#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/play/heroine_stage.h"

namespace {

// What a push block, a hammer head or an enemy does to her.
void kill(cMainChara* h) {
    // Whoever kills her writes just these two fields. Her own next step then sets anim to 100 and
    // busy to 1.
    h->state = 100;
    h->type = TYPE_HEROINE_DONE;
}

}  // namespace

TEST(HeroineDying, EndsWhenTheStripHasRunFromTheCounterItFound) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(30);
    // The dying strip goes on from this counter instead of starting at 0, so the frame counts
    // below hold for a kill at 30 and change with it.
    ASSERT_EQ(h->animCounter, 30);
    kill(h);
    f.step(1);
    EXPECT_EQ(h->anim, 100);
    EXPECT_EQ(h->busy, 1);
    // 1 + 97 = 98 frames after the kill she still counts as alive; the 99th ends it and changes
    // the portrait in the same frame.
    f.step(97);
    EXPECT_EQ(g_playState.alive, 1);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_NORMAL);
    f.step(1);
    EXPECT_EQ(g_playState.alive, 0);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_FAILED);
}

// SQUARE is already down before the kill, so holding it is enough and no fresh press is needed.
// The end comes on the 2nd frame instead of the 99th.
TEST(HeroineDying, SquareHeldEndsItTwoFramesAfterTheKill) {
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(30, {key::SQUARE});
    kill(h);
    f.step(1, {key::SQUARE});
    EXPECT_EQ(g_playState.alive, 1);
    f.step(1, {key::SQUARE});
    EXPECT_EQ(g_playState.alive, 0);
    EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_FAILED);
}

TEST(HeroineDying, ADoppelgangersTouchKillsHerAndAHeldDirectionCannotSaveHer) {
    // The wall stops her; the doppelganger behind her copies the walk and runs into her.
    StageFixture f(ground({{6, 5, 1}}), things({{4, 5, 110}, {5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    f.step(2, {key::RIGHT});
    EXPECT_EQ(h->state, 100);
    EXPECT_EQ(h->anim, 100);
    // Unlike kill() above, the touch sets state and anim at once but leaves the type for the next
    // frame.
    EXPECT_EQ(h->type, TYPE_HEROINE);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
    // RIGHT stays held: a walk starting here would overwrite state 100 and move her off x = 200.
    // The sound count of 1 also shows that the touch is not taken twice.
    f.step(1, {key::RIGHT});
    EXPECT_EQ(h->type, TYPE_HEROINE_DONE);
    EXPECT_EQ(h->state, 100);
    EXPECT_EQ(h->x, px(5));
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
}

TEST(HeroineDraw, PicksTheCellOfHerAnimAndCounter) {
    struct Case {
        int32_t anim, counter;  // before the draw
        int32_t u, v;
        int32_t animAfter, counterAfter;
    } cases[] = {
        {2, 14, 40, 0, 2, 15},      {6, 38, 120, 120, 6, 1},    {14, 5, 0, 60, 14, 6},
        {48, 5, 0, 180, 48, 6},     {26, 5, 200, 120, 26, 6},   {32, 5, 200, 0, 32, 6},
        {54, 5, 160, 60, 54, 6},    {68, 14, 240, 180, 18, 15}, {99, 48, 440, 60, 99, 41},
        {100, 30, 400, 0, 100, 31},
    };
    // One stage serves every case, because anim and counter are both rewritten before each draw.
    StageFixture f({}, things({{5, 5, 100}}));
    cMainChara* h = heroineOf(f);
    for (const Case& c : cases) {
        h->anim = c.anim;
        h->animCounter = c.counter;
        const auto quads = f.drawFrame(SPRITE_HEROINE);
        ASSERT_EQ(quads.size(), 1u) << "anim " << c.anim;
        EXPECT_EQ(quads[0].src.x, c.u) << "anim " << c.anim;
        EXPECT_EQ(quads[0].src.y, c.v) << "anim " << c.anim;
        EXPECT_EQ(quads[0].src.w, 40);
        EXPECT_EQ(quads[0].src.h, 60);
        // The cell stands 19 pixels above her tile.
        EXPECT_EQ(quads[0].dst.x, px(5));
        EXPECT_EQ(quads[0].dst.y, px(5) - 19);
        EXPECT_EQ(quads[0].dst.w, 40);
        EXPECT_EQ(quads[0].dst.h, 60);
        // A draw adds 1 to the counter, but strips end differently: walking (6) goes from 38 to 1,
        // the clear pose (99) loops from 48 to 41, and the action 68 falls back to the stance 68 -
        // 50 = 18.
        EXPECT_EQ(h->anim, c.animAfter) << "anim " << c.anim;
        EXPECT_EQ(h->animCounter, c.counterAfter) << "anim " << c.anim;
    }
}
