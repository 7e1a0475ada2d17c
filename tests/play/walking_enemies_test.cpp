// Walking enemies: turning at obstacles and the field's edge, following walls, and their cells.
#include "play/objects/walking_enemies.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

TEST(BackAndForthEnemy, TurnsAtAWallWithoutBeingDrawnInIt) {
    StageFixture f({"10 10 10 1"}, {"20 106"});  // walking right from x 40 towards the wall at 120
    cObjectBase* enemy = f.find(TYPE_ENEMY_BACK_FORTH);
    int32_t furthest = 0;
    for (int i = 0; i < 20; ++i) {
        f.step();
        furthest = std::max(furthest, enemy->prevX);
    }
    EXPECT_EQ(enemy->x, 80);
    EXPECT_EQ(enemy->state, DIR_RIGHT);
    f.step();  // its step reaches 2 pixels into the wall's tile: put back, turned
    EXPECT_EQ(enemy->x, 80);
    EXPECT_EQ(enemy->state, DIR_LEFT);
    f.step(5);
    furthest = std::max(furthest, enemy->prevX);
    EXPECT_EQ(furthest, 80);
    EXPECT_EQ(enemy->x, 70);
}

TEST(BackAndForthEnemy, TurnsAtTheFieldEdgeInTheSameUpdate) {
    StageFixture f({}, {"20 20 20 20 20 20 20 20 20 20 20 20 20 106"});
    cObjectBase* enemy = f.find(TYPE_ENEMY_BACK_FORTH);
    f.step();
    EXPECT_EQ(enemy->x, 520);
    EXPECT_EQ(enemy->state, DIR_LEFT);
    f.step();
    EXPECT_EQ(enemy->x, 518);
}

TEST(BackAndForthEnemy, TwoObstaclesInOneScanReverseTwiceAndHoldItStill) {
    // A hole under a wall: each frame the step overlaps both, turning it twice.
    StageFixture f({"10 10 2"}, {"20 106 1"});
    cObjectBase* enemy = f.find(TYPE_ENEMY_BACK_FORTH);
    f.step(30);
    EXPECT_EQ(enemy->x, 40);
    EXPECT_EQ(enemy->state, DIR_RIGHT);
}

TEST(BackAndForthEnemy, PassesAnOpenColourBlockAndTurnsAtASolidOne) {
    StageFixture f({"10 10 10 50"}, {"20 106"});
    cObjectBase* enemy = f.find(TYPE_ENEMY_BACK_FORTH);
    f.step(60);  // onto the open block and past it
    EXPECT_EQ(enemy->x, 160);
    EXPECT_EQ(enemy->state, DIR_RIGHT);

    StageFixture solid({"10 10 10 50"}, {"20 106"});
    solid.find(50)->state = 1;
    // The block follows its switch each pass; with no switch on the stage it keeps its state.
    cObjectBase* blocked = solid.find(TYPE_ENEMY_BACK_FORTH);
    solid.step(21);
    EXPECT_EQ(blocked->x, 80);
    EXPECT_EQ(blocked->state, DIR_LEFT);
}

TEST(BackAndForthEnemy, WalksThroughWhatOnlyWalkersAndBlocksMeet) {
    // Belt, ice, arrow, crumbling floor, warp and switch: none of them turns it.
    StageFixture f({"10 3 7 16 22 23 40 10"}, {"106"});
    cObjectBase* enemy = f.find(TYPE_ENEMY_BACK_FORTH);
    f.step(140);
    EXPECT_EQ(enemy->x, 280);
    EXPECT_EQ(enemy->state, DIR_RIGHT);
    EXPECT_EQ(f.count(TYPE_CRUMBLE), 1);
}

TEST(WallFollower, CirclesInPlaceWithNoWall) {
    StageFixture f({}, {"", "", "", "20 20 20 20 20 115"});  // at (200, 120), starting down
    cObjectBase* enemy = f.find(TYPE_ENEMY_LEFT_HAND);
    for (int i = 0; i < 40; ++i) {
        f.step();
        EXPECT_GE(enemy->x, 200);
        EXPECT_LE(enemy->x, 202);
        EXPECT_GE(enemy->y, 120);
        EXPECT_LE(enemy->y, 122);
    }
}

TEST(WallFollower, TakesTwentyOneFramesPerTileAlongAWall) {
    // A left-hand follower walking down, the wall column on its left hand (east of it).
    StageFixture f({"10 10 1", "10 10 1", "10 10 1", "10 10 1", "10 10 1", "10 10 1"}, {"20 115"});
    cObjectBase* enemy = f.find(TYPE_ENEMY_LEFT_HAND);
    f.step(21);
    EXPECT_EQ(enemy->x, 40);
    EXPECT_EQ(enemy->y, 40);
    EXPECT_EQ(enemy->state, DIR_DOWN);
    f.step(42);
    EXPECT_EQ(enemy->y, 120);
    EXPECT_EQ(enemy->state, DIR_DOWN);
}

TEST(WallFollower, FollowsAroundAnOutsideCorner) {
    // A left-hand follower walking left along the top of a single wall tile at (200, 200): its
    // left hand points down at the wall.
    std::vector<std::string> ground(12, "");
    ground[5] = "10 10 10 10 10 1";
    std::vector<std::string> things(12, "");
    things[4] = "20 20 20 20 20 20 116";  // (240, 160), heading left
    StageFixture f(ground, things);
    cObjectBase* enemy = f.find(TYPE_ENEMY_LEFT_HAND);
    bool wentDownTheFarSide = false;
    for (int i = 0; i < 200 && !wentDownTheFarSide; ++i) {
        f.step();
        ASSERT_FALSE(rectOverlaps(enemy->rect, ObjectRect{200, 200, 240, 240})) << "frame " << i;
        wentDownTheFarSide = enemy->state == DIR_DOWN && enemy->x == 160 && enemy->y > 200;
    }
    EXPECT_TRUE(wentDownTheFarSide);
}

TEST(WallFollower, TheFieldEdgeIsItsWallWhenMovingSideways) {
    // A left-hand follower walking left along the bottom edge (any wall on the stage counts).
    std::vector<std::string> things(12, "");
    things[0] = "1";
    things[11] = "20 20 20 116";  // (120, 440), heading left
    StageFixture f({}, things);
    cObjectBase* enemy = f.find(TYPE_ENEMY_LEFT_HAND);
    // The edge counts at every pixel, so no frame is lost at the tile boundaries.
    f.step(20);
    EXPECT_EQ(enemy->x, 80);
    EXPECT_EQ(enemy->y, 440);
    EXPECT_EQ(enemy->state, DIR_LEFT);
    // At the bottom-left corner the edge ahead blocks it and it turns up.
    f.step(40);
    EXPECT_EQ(enemy->x, 0);
    EXPECT_EQ(enemy->state, DIR_LEFT);
    f.step();
    EXPECT_EQ(enemy->x, 0);
    EXPECT_EQ(enemy->y, 440);
    EXPECT_EQ(enemy->state, DIR_UP);
    // With no wall in the rows it straddles, it turns into the edge every other frame.
    f.step(20);
    EXPECT_EQ(enemy->x, 0);
    EXPECT_EQ(enemy->y, 420);
}

TEST(WalkingEnemies, DrawTheirCells) {
    struct Case {
        const char* code;
        int32_t type;
        int32_t srcX, srcY, w;
        int32_t dx, dy;  // destination's shift from the tile
    };
    const Case cases[] = {
        {"104", TYPE_ENEMY_BACK_FORTH, 0, 80, 40, 0, 0},
        {"106", TYPE_ENEMY_BACK_FORTH, 120, 80, 40, 0, 0},
        {"115", TYPE_ENEMY_LEFT_HAND, 0, 120, 38, 2, 2},
        {"118", TYPE_ENEMY_LEFT_HAND, 0, 120, 38, -2, -2},
        {"119", TYPE_ENEMY_RIGHT_HAND, 114, 120, 38, -2, 2},
        {"120", TYPE_ENEMY_RIGHT_HAND, 114, 120, 38, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StageFixture f({}, {std::string("20 20 ") + c.code});
        const auto quads = f.drawFrame(SPRITE_OBJECTCHIP);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(int(quads[0].src.x), c.srcX);
        EXPECT_EQ(int(quads[0].src.y), c.srcY);
        EXPECT_EQ(int(quads[0].src.w), c.w);
        EXPECT_EQ(int(quads[0].dst.x), 80 + c.dx);
        EXPECT_EQ(int(quads[0].dst.y), c.dy);
    }
}

TEST(BackAndForthEnemy, AnimatesThroughThreeCellsWhilePaused) {
    StageFixture f({}, {"104"});
    std::vector<int32_t> cells;
    for (int i = 0; i < 29; ++i) cells.push_back(int32_t(f.drawFrame(SPRITE_OBJECTCHIP).at(0).src.x));
    // Counts 1..9, 10..19, 20..28, then back to 1.
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 0), 9 + 1);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 40), 10);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), 80), 9);
    EXPECT_EQ(cells.back(), 0);
}

TEST(WalkingEnemies, TwoTouchingTheHeroineInOneFrameKillHerOnce) {
    // One enemy walks down onto her from above, one left from her right, meeting her together.
    StageFixture f({}, {"20 20 104", "", "20 20 100 20 105"});
    f.step(20);
    EXPECT_EQ(f.heroine()->type, TYPE_HEROINE);
    f.step(1);
    EXPECT_EQ(f.heroine()->type, TYPE_HEROINE_DONE);
    EXPECT_EQ(f.heroine()->state, 100);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
    f.step(5);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
}
