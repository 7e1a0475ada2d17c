// The side panel's digits, the seconds it refreshes, the next-world picture over everything, and
// the pause menu's three parts with its sliding title panel.
#include "menus/stage_select_state.h"
#include "play/play_hud.h"
#include "play/play_state.h"
#include "play/screen_quads.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/play/effects_fixture.h"

namespace {

using LunaTesting::DrawnQuad;

// The HUD's quads in queue order: panel, stars, world, dash, stage, moves x3, best x3, seconds x3.
enum HudQuad {
    // The values are indices into the quads of a frame, so they hold only while drawPlayHud queues
    // its parts in this order.
    PANEL,
    STARS,
    WORLD,
    DASH,
    STAGE,
    // Each counter takes three quads, hundreds first: moves are 5 to 7, best 8 to 10 and seconds
    // 11 to 13, which makes 14 in all.
    MOVES,
    BEST = MOVES + 3,
    SECONDS = BEST + 3,
    HUD_QUADS = SECONDS + 3
};

class PlayHud : public EffectsTest {
protected:
    // Both queues are emptied first, so repeated calls do not add up. The next-world slot is
    // presented second, which places its quad after those of the HUD.
    std::vector<DrawnQuad> drawHud() {
        clearSlots({SPRITE_MAIN, SPRITE_NEXTWORLD});
        drawPlayHud(&g_playState);
        return presentSlots({SPRITE_MAIN, SPRITE_NEXTWORLD});
    }
    // Reads three quads from first on without a bounds check, so callers assert the number of
    // quads beforehand.
    static std::vector<float> digitSourcesX(const std::vector<DrawnQuad>& q, int32_t first) {
        return {q[first].src.x, q[first + 1].src.x, q[first + 2].src.x};
    }
};

// The expected source columns of a hundreds, tens and units digit, to compare with digitSourcesX.
std::vector<float> cellsX(int32_t h, int32_t t, int32_t u) {
    return {float(hudDigitX(h)), float(hudDigitX(t)), float(hudDigitX(u))};
}

TEST(HudDigits, SplitsCountersIntoThreeDigits) {
    const struct {
        int32_t value, h, t, u;
    } cases[] = {{0, 0, 0, 0}, {7, 0, 0, 7}, {45, 0, 4, 5}, {100, 1, 0, 0}, {999, 9, 9, 9}};
    for (const auto& c : cases) {
        const ThreeDigits d = splitThreeDigits(c.value);
        EXPECT_EQ(d.hundreds, c.h) << c.value;
        EXPECT_EQ(d.tens, c.t) << c.value;
        EXPECT_EQ(d.units, c.u) << c.value;
    }
}

// The world, dash and stage cells fit one grid of 15: stage 7 at 80 + 15 * 7 = 185, world 10 at 80
// + 15 * 10 = 230 and the dash right after it at 245.
TEST_F(PlayHud, DrawsPanelAndCountersAtTheirPlaces) {
    g_stageSelect.world = 10;
    g_stageSelect.cursor = 7;
    g_playState.starsLeft = 3;
    g_playState.moves = 7;
    // 59940 / 60 = 999, the largest number three digits can show.
    g_playState.frames = 59940;
    getStageRecord(10, 7)->bestMoves = 0;

    auto q = quadsOf(drawHud(), SPRITE_MAIN);
    ASSERT_EQ(q.size(), size_t(HUD_QUADS));
    EXPECT_EQ(q[PANEL].src.w, 80.0f);
    EXPECT_EQ(q[PANEL].src.h, 480.0f);
    EXPECT_EQ(q[PANEL].dst.x, 560.0f);
    EXPECT_EQ(q[STARS].src.x, float(hudDigitX(3)));
    EXPECT_EQ(q[STARS].src.y, 48.0f);
    EXPECT_EQ(q[STARS].dst.x, 593.0f);
    EXPECT_EQ(q[STARS].dst.y, 102.0f);
    EXPECT_EQ(q[WORLD].src.x, 230.0f) << "world 10 has a cell of its own";
    EXPECT_EQ(q[WORLD].dst.x, 572.0f);
    EXPECT_EQ(q[DASH].src.x, 245.0f);
    EXPECT_EQ(q[DASH].dst.x, 592.0f);
    EXPECT_EQ(q[STAGE].src.x, 185.0f);
    EXPECT_EQ(q[STAGE].dst.x, 612.0f);
    // World, dash and stage are neighbours in the enum and share one source row and one height on
    // the screen.
    for (int32_t i = WORLD; i <= STAGE; ++i) {
        EXPECT_EQ(q[i].src.y, 24.0f);
        EXPECT_EQ(q[i].dst.y, 40.0f);
    }
    EXPECT_EQ(digitSourcesX(q, MOVES), cellsX(0, 0, 7));
    EXPECT_EQ(digitSourcesX(q, BEST), cellsX(0, 0, 0));
    EXPECT_EQ(digitSourcesX(q, SECONDS), cellsX(9, 9, 9));
    const struct {
        int32_t first;
        float row, y;
    } rows[] = {{MOVES, 72, 174}, {BEST, 96, 232}, {SECONDS, 120, 310}};
    // The digit rows of the sheet lie 24 apart, the height of a cell. On the screen the digits
    // step by 18, at 580, 598 and 616, which leaves 3 pixels between cells 15 wide.
    for (const auto& r : rows) {
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(q[r.first + i].src.y, r.row);
            EXPECT_EQ(q[r.first + i].src.w, 15.0f);
            EXPECT_EQ(q[r.first + i].src.h, 24.0f);
            EXPECT_EQ(q[r.first + i].dst.x, 580.0f + 18.0f * i);
            EXPECT_EQ(q[r.first + i].dst.y, r.y);
        }
    }
}

TEST_F(PlayHud, WorldsAboveTenShowTheTenCell) {
    g_stageSelect.world = 12;
    auto q = quadsOf(drawHud(), SPRITE_MAIN);
    ASSERT_EQ(q.size(), size_t(HUD_QUADS));
    EXPECT_EQ(q[WORLD].src.x, 230.0f);
}

// The working copy holds a different number, 5, so showing 123 proves that the digits are read
// from the stage record.
TEST_F(PlayHud, BestMovesComeFromTheStoredRecord) {
    g_stageSelect.world = 2;
    g_stageSelect.cursor = 4;
    getStageRecord(2, 4)->bestMoves = 123;
    g_playState.bestMoves = 5;
    auto q = quadsOf(drawHud(), SPRITE_MAIN);
    ASSERT_EQ(q.size(), size_t(HUD_QUADS));
    EXPECT_EQ(digitSourcesX(q, BEST), cellsX(1, 2, 3));
}

// Drawing the HUD also writes g_playState.seconds, whole seconds rounded down: 59 frames give 0
// and 2730 frames give 45, not 45.5. This goes on while the game is paused or cleared.
TEST_F(PlayHud, SecondsFollowTheFramesInEverySubState) {
    const struct { int32_t frames, seconds; } cases[] = {{0, 0}, {59, 0}, {60, 1}, {2730, 45}, {59940, 999}};
    for (int32_t sub : {PLAY_RUNNING, PLAY_PAUSED, PLAY_CLEARED}) {
        for (const auto& c : cases) {
            g_playState.subState = sub;
            g_playState.frames = c.frames;
            // A value no frame count can give, so a right result must come from this draw and not
            // from the case before.
            g_playState.seconds = -1;
            auto q = quadsOf(drawHud(), SPRITE_MAIN);
            EXPECT_EQ(g_playState.seconds, c.seconds) << "frames " << c.frames << ", sub-state " << sub;
            ASSERT_EQ(q.size(), size_t(HUD_QUADS));
            const ThreeDigits d = splitThreeDigits(c.seconds);
            EXPECT_EQ(digitSourcesX(q, SECONDS), cellsX(d.hundreds, d.tens, d.units));
        }
    }
}

// Having the picture loaded is not enough to show it; the flag decides.
TEST_F(PlayHud, NextWorldPictureCoversTheScreenWhileAFlagIsSet) {
    loadSprite(SPRITE_NEXTWORLD, "img/nextworld03.png");
    EXPECT_TRUE(quadsOf(drawHud(), SPRITE_NEXTWORLD).empty());

    // Any set flag will do for the HUD test; index 2 belongs to world 3, whose picture is loaded
    // above.
    g_nextWorldFlags[2] = 1;
    auto all = drawHud();
    auto pic = quadsOf(all, SPRITE_NEXTWORLD);
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_EQ(pic[0].src.w, 640.0f);
    EXPECT_EQ(pic[0].dst.x, 0.0f);
    EXPECT_EQ(pic[0].dst.w, 640.0f);
    EXPECT_EQ(pic[0].dst.h, 480.0f);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().sprite, spriteOf(SPRITE_NEXTWORLD)) << "the picture lies over the HUD";
}

// Only the title follows pausePanelX; the item list stays at 100, 167 for each panel position. The
// cursor moves down 72 per item: 157, 157 + 72 = 229 and 157 + 144 = 301.
TEST_F(PlayHud, PauseMenuTitleSlidesAndCursorMarksItsItem) {
    const struct {
        int32_t panelX, cursor;
        float cursorY;
    } cases[] = {{-360, 0, 157}, {-320, 1, 229}, {-40, 2, 301}, {0, 0, 157}};
    for (const auto& c : cases) {
        g_playState.pausePanelX = c.panelX;
        g_playState.pauseCursor = c.cursor;
        // The queue has to be empty before each case, since the test counts exactly three quads.
        clearSlots({SPRITE_STAGECLEAR});
        drawPauseMenu(&g_playState);
        auto q = quadsOf(presentSlots({SPRITE_STAGECLEAR}), SPRITE_STAGECLEAR);
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(q[0].src.x, 640.0f);
        EXPECT_EQ(q[0].src.y, 56.0f);
        EXPECT_EQ(q[0].src.w, 356.0f);
        EXPECT_EQ(q[0].src.h, 216.0f);
        EXPECT_EQ(q[0].dst.x, float(c.panelX));
        EXPECT_EQ(q[0].dst.y, 0.0f);
        EXPECT_EQ(q[1].src.y, 272.0f);
        EXPECT_EQ(q[1].dst.x, 100.0f);
        EXPECT_EQ(q[1].dst.y, 167.0f);
        EXPECT_EQ(q[2].src.y, 481.0f);
        EXPECT_EQ(q[2].src.w, 384.0f);
        EXPECT_EQ(q[2].dst.y, c.cursorY) << "cursor " << c.cursor;
    }
}

}  // namespace
