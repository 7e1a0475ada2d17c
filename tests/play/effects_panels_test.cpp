// The start banner, the result panel with its digits and stamp, and the world background.
#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/play/effects_fixture.h"

namespace {

using LunaTesting::DrawnQuad;

// Besides the two rectangles this pins what the effects have in common: one fixed depth and a
// plain white colour, so the picture is drawn untinted. The comparisons are exact, which works
// because the coordinates are whole numbers.
void expectQuad(const DrawnQuad& q, LunaRect src, LunaRect dst) {
    EXPECT_EQ(q.src.x, src.x);
    EXPECT_EQ(q.src.y, src.y);
    EXPECT_EQ(q.src.w, src.w);
    EXPECT_EQ(q.src.h, src.h);
    EXPECT_EQ(q.dst.x, dst.x);
    EXPECT_EQ(q.dst.y, dst.y);
    EXPECT_EQ(q.dst.w, dst.w);
    EXPECT_EQ(q.dst.h, dst.h);
    EXPECT_EQ(q.depth, 32767.0f);
    EXPECT_EQ(q.colour, 0xFFFFFFFFu);
}

class StageEffects : public EffectsTest {
protected:
    // Calls Draw without Update, so the panel's clock does not advance by itself; a confirm
    // pressed at that moment can still change it.
    std::vector<DrawnQuad> drawPanel() {
        clearSlots({SPRITE_STAGECLEAR});
        panel->Draw();
        return quadsOf(presentSlots({SPRITE_STAGECLEAR}), SPRITE_STAGECLEAR);
    }
};

// The banner starts at -570 and moves 8 pixels per update: -570 + 8 * 8 = -506 after 8 and -570 +
// 152 * 8 = 646 after 152, the first position past the screen's width of 640. The update after
// that hides it and puts it back at the start.
TEST_F(StageEffects, BannerCrossesOnceThenHidesUntilReset) {
    int32_t updates = 0;
    while (banner->state == EFFECT_ACTIVE && updates < 1000) {
        banner->Update();
        ++updates;
        if (updates == 8) {
            EXPECT_EQ(banner->x, -506);
        }
    }
    EXPECT_EQ(updates, 152);
    EXPECT_EQ(banner->x, 646);
    EXPECT_EQ(banner->visible, 1) << "still drawn in the frame it passes the edge";
    banner->Update();
    EXPECT_EQ(banner->visible, 0);
    EXPECT_EQ(banner->x, -570);
    banner->Update();
    EXPECT_EQ(banner->x, -570);

    // Switched on by hand in the middle of the screen to check its picture, apart from the
    // movement above.
    banner->state = EFFECT_ACTIVE;
    banner->visible = 1;
    banner->x = 100;
    clearSlots({SPRITE_STAGEEFFECT});
    drawEffects();
    auto quads = quadsOf(presentSlots({SPRITE_STAGEEFFECT}), SPRITE_STAGEEFFECT);
    ASSERT_EQ(quads.size(), 1u);
    expectQuad(quads[0], {0, 0, 512, 149}, {100, 200, 512, 149});
}

// Without the active state an update clears the clock and the visible flag but leaves x alone.
TEST_F(StageEffects, ResetPanelStaysHiddenWhereItIs) {
    panel->x = 300;
    panel->counter = 40;
    panel->visible = 1;
    panel->Update();
    EXPECT_EQ(panel->counter, 0);
    EXPECT_EQ(panel->visible, 0);
    EXPECT_EQ(panel->x, 300);
    EXPECT_TRUE(drawPanel().empty()) << "a reset panel draws nothing even while flagged visible";
}

TEST_F(StageEffects, PanelSlidesInAndShowsSecondsMovesAndStampByItsClock) {
    // The panel looks up the par of the selected stage, so the world and cursor must match the
    // table entry set here. 7 moves against par 10 earn rank 1.
    g_stageSelect.world = 2;
    g_stageSelect.cursor = 3;
    g_parTable[stageIndex(2, 3)] = 10;
    g_playState.moves = 7;
    g_playState.seconds = 45;
    panel->state = EFFECT_ACTIVE;

    struct Step {
        int32_t updates;  // the panel's counter after them
        size_t quads;
    };
    // The counters must rise, since the loop below only adds updates. The panel alone is one quad,
    // each number adds three and the stamp one more: 1, 4, 7, 8. The pairs 59 and 60, 74 and 75,
    // 89 and 90 pin the exact frame of each step.
    const Step steps[] = {{1, 1}, {32, 1}, {59, 1}, {60, 4}, {74, 4}, {75, 7}, {89, 7}, {90, 8}, {200, 8}};
    for (const Step& step : steps) {
        while (panel->counter < step.updates) panel->Update();
        EXPECT_EQ(drawPanel().size(), step.quads) << "counter " << step.updates;
        if (step.updates == 1) {
            // The panel comes in from 640 at 20 pixels per update, so it is at 620 after one and
            // at 0 after 32.
            EXPECT_EQ(panel->x, 620);
        }
        if (step.updates >= 32) {
            EXPECT_EQ(panel->x, 0);
        }
    }

    auto quads = drawPanel();
    ASSERT_EQ(quads.size(), 8u);
    expectQuad(quads[0], {0, 0, 640, 480}, {0, 0, 640, 480});
    // moves 007 from the lower digit row, seconds 045 from the upper
    expectQuad(quads[1], {640, 28, 30, 28}, {200, 240, 30, 28});
    // A digit's cell starts at 640 + 30 * digit, so a 0 is at 640 and the 7 at 850.
    expectQuad(quads[2], {640, 28, 30, 28}, {230, 240, 30, 28});
    expectQuad(quads[3], {640 + 30 * 7, 28, 30, 28}, {260, 240, 30, 28});
    expectQuad(quads[4], {640, 0, 30, 28}, {200, 170, 30, 28});
    expectQuad(quads[5], {640 + 30 * 4, 0, 30, 28}, {230, 170, 30, 28});
    expectQuad(quads[6], {640 + 30 * 5, 0, 30, 28}, {260, 170, 30, 28});
    expectQuad(quads[7], {348, 480, 81, 75}, {220, 320, 81, 75});  // rank 1
}

TEST_F(StageEffects, ConfirmWhileSlidingShowsEverythingAtOnceAndPutsThePanelHome) {
    g_parTable[0] = 10;
    g_playState.moves = 11;
    panel->state = EFFECT_ACTIVE;
    // Five updates leave the panel at 640 - 5 * 20 = 540, still sliding.
    for (int32_t i = 0; i < 5; ++i) panel->Update();
    EXPECT_EQ(panel->x, 540);

    pressButtons(BUTTON_SQUARE);
    // Draw itself reads the press and sets the clock to 90, so the buttons must be set before it;
    // x changes only in the next Update.
    auto quads = drawPanel();
    EXPECT_EQ(panel->counter, 90);
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_EQ(quads[0].dst.x, 540.0f) << "the panel moves home in the update that follows";
    EXPECT_EQ(quads[7].src.x, 174.0f);  // rank 3
    panel->Update();
    EXPECT_EQ(panel->x, 0);
    EXPECT_EQ(panel->counter, 91);

    pressButtons(BUTTON_CIRCLE);  // at 90 or later a press changes nothing in the panel
    drawPanel();
    EXPECT_EQ(panel->counter, 91);
}

// The stamp shows the rank of this clear, the working value the better of it and the stored rank.
// Stamps lie 87 apart with rank 5 at 0, so 15 moves at par 10 show 87, rank 4, while the stored 3
// is kept. A stored 0 means no rank yet, so rank 5 replaces it.
TEST_F(StageEffects, PanelDrawLowersTheWorkingBestRankFromTheStoredRecord) {
    struct Case {
        int32_t stored, moves, stamp, kept;
    };
    // par 10
    const Case cases[] = {{3, 15, 87, 3}, {0, 25, 0, 5}, {5, 10, 261, 2}, {2, 9, 348, 1}, {1, 11, 174, 1}};
    g_stageSelect.world = 4;
    g_stageSelect.cursor = 7;
    g_parTable[stageIndex(4, 7)] = 10;
    panel->state = EFFECT_ACTIVE;
    // Past 90, so the stamp is drawn without running any updates.
    panel->counter = 100;
    for (const Case& c : cases) {
        getStageRecord(4, 7)->bestRank = c.stored;
        g_playState.bestRank = c.stored;
        g_playState.moves = c.moves;
        auto quads = drawPanel();
        ASSERT_EQ(quads.size(), 8u);
        EXPECT_EQ(quads[7].src.x, float(c.stamp)) << "moves " << c.moves;
        EXPECT_EQ(g_playState.bestRank, c.kept) << "stored " << c.stored << ", moves " << c.moves;
        drawPanel();
        EXPECT_EQ(g_playState.bestRank, c.kept) << "drawing again changes nothing";
    }
}

// The sheet holds three worlds to a row in cells of 560 by 480. World 5 has index 4, which is
// column 1 and row 1, so 560, 480; world 10 starts the fourth row at 0, 1440.
TEST_F(StageEffects, BackgroundShowsTheWorldsCell) {
    const struct {
        int32_t world;
        float x, y;
    } cases[] = {{1, 0, 0}, {3, 1120, 0}, {5, 560, 480}, {9, 1120, 960}, {10, 0, 1440}};
    for (const auto& c : cases) {
        g_stageSelect.world = c.world;
        clearSlots({SPRITE_STAGEBG});
        drawEffects();
        auto quads = quadsOf(presentSlots({SPRITE_STAGEBG}), SPRITE_STAGEBG);
        ASSERT_EQ(quads.size(), 1u);
        expectQuad(quads[0], {c.x, c.y, 560, 480}, {0, 0, 560, 480});
    }
}

}  // namespace
