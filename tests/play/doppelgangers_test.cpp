// Doppelgangers: walking with the player's input, copied and mirrored, by their own terrain rules.
#include "play/objects/doppelgangers.h"

#include <gtest/gtest.h>

#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/resources.h"
#include "tests/support/stage_fixture.h"

namespace {
// Copying one at (120, 160), mirroring one at (360, 160).
std::vector<std::string> twoDoppelgangers() { return {"", "", "", "", "20 20 20 110 20 20 20 20 20 111"}; }
}  // namespace

TEST(Doppelganger, CopyingWalksWithTheInputAndMirroringAgainstIt) {
    StageFixture f({}, twoDoppelgangers());
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    cObjectBase* mirroring = f.find(TYPE_DOPPEL_MIRROR);
    f.step(1, {key::RIGHT});  // a direction must be down two frames running
    EXPECT_EQ(copying->x, 120);
    f.step(1, {key::RIGHT});
    EXPECT_EQ(copying->x, 124);
    EXPECT_EQ(mirroring->x, 356);
    f.step(9);
    EXPECT_EQ(copying->x, 160);
    EXPECT_EQ(copying->state, 16);
    EXPECT_EQ(mirroring->x, 320);
    EXPECT_EQ(mirroring->state, 14);

    f.step(2, {key::UP});
    EXPECT_EQ(copying->y, 156);
    EXPECT_EQ(mirroring->y, 164);
}

TEST(Doppelganger, SquareHeldTurnsInPlaceMirrored) {
    StageFixture f({}, twoDoppelgangers());
    f.step(2, {key::SQUARE});
    f.step(1, {key::SQUARE, key::UP});
    EXPECT_EQ(f.find(TYPE_DOPPEL_COPY)->state, 18);
    EXPECT_EQ(f.find(TYPE_DOPPEL_MIRROR)->state, 12);
    EXPECT_EQ(f.find(TYPE_DOPPEL_COPY)->y, 160);
}

TEST(Doppelganger, StopsAtTheFieldEdgeFacingIt) {
    StageFixture f({}, {"20 20 20 110"});  // top row
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    f.step(12, {key::UP});
    EXPECT_EQ(copying->y, 0);
    EXPECT_EQ(copying->state, 18);
    EXPECT_EQ(static_cast<cObject_Enemy_DopperuA*>(copying)->busy, 0);
}

TEST(Doppelganger, TerrainTable) {
    // What lies on the tile to the copying doppelganger's right as it walks right from (0, 0); colour
    // blocks are solid, and only the first colour's stops it.
    struct Case {
        const char* ground;
        const char* thing;
        int32_t endX;  // after one step
    };
    const Case cases[] = {
        {"1", "20", 0},   {"2", "20", 0},    {"0", "20", 0},    {"8", "20", 0},   {"10", "101", 0},
        {"10", "102", 0}, {"10", "103", 40}, {"40", "20", 40},  {"52", "20", 40}, {"54", "20", 40},
        {"56", "20", 40}, {"50", "20", 0},   {"10", "111", 40}, {"11", "20", 40}, {"16", "20", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " / " + c.thing);
        StageFixture f({std::string("10 ") + c.ground}, {std::string("110 ") + c.thing});
        for (cObjectBase* o : g_objectList)
            if (o->type >= 50 && o->type <= 56) o->state = 1;  // colour blocks solid
        f.step(11, {key::RIGHT});
        EXPECT_EQ(f.find(TYPE_DOPPEL_COPY)->x, c.endX);
    }
}

TEST(Doppelganger, LeavesStarsAndSwitchesAsTheyWere) {
    StageFixture f({"10 40"}, {"110 103"});
    f.step(11, {key::RIGHT});
    EXPECT_EQ(f.find(TYPE_DOPPEL_COPY)->x, 40);
    EXPECT_EQ(f.count(TYPE_STAR), 1);
    EXPECT_EQ(f.find(40)->state, 0);
    EXPECT_EQ(f.played(SE_SWITCH), 0);
}

TEST(Doppelganger, BouncesSilentlyOffARestingSpringAndIsStoppedByASprungOne) {
    // A spring facing left at (80, 0): walking right from (40, 0) runs into its face.
    StageFixture f({"10 10 13"}, {"20 110"});
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    f.step(2, {key::RIGHT});
    EXPECT_EQ(copying->x, 40);
    EXPECT_EQ(copying->state, 34);  // bouncing left at 8 pixels a frame
    EXPECT_EQ(f.played(SE_SPRING), 0);
    EXPECT_EQ(f.find(TYPE_SPRING)->state, DIR_LEFT);
    f.step(4);
    EXPECT_EQ(copying->x, 8);
    f.step(2);
    EXPECT_EQ(copying->x, 0);
    EXPECT_EQ(copying->state, 14);

    StageFixture sprung({"10 10 13"}, {"20 110"});
    sprung.find(TYPE_SPRING)->state = DIR_LEFT + 10;
    sprung.step(2, {key::RIGHT});
    EXPECT_EQ(sprung.find(TYPE_DOPPEL_COPY)->x, 40);
    EXPECT_EQ(sprung.find(TYPE_DOPPEL_COPY)->state, 16);
}

TEST(Doppelganger, StaysForcedAgainstAWallOnABeltUntilTheInputMovesIt) {
    // A belt to the right at (40, 0) with a wall beyond it.
    StageFixture f({"10 5 1"}, {"110"});
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    f.step(2, {key::RIGHT});
    f.step(20);
    EXPECT_EQ(copying->x, 40);
    EXPECT_EQ(copying->state, 26);
    f.step(2, {key::DOWN});
    f.step(10);
    EXPECT_EQ(copying->x, 40);
    EXPECT_EQ(copying->y, 40);
}

TEST(Doppelganger, TagsACrumblingFloorThatBreaksBehindIt) {
    StageFixture f({"10 22"}, {"110"});
    f.step(2, {key::RIGHT});
    f.step(9);
    EXPECT_EQ(f.find(TYPE_DOPPEL_COPY)->x, 40);
    f.step();  // it tags the floor once its position of the last frame is the floor's
    EXPECT_EQ(f.find(TYPE_CRUMBLE)->state, TYPE_DOPPEL_COPY);
    f.step(2, {key::RIGHT});
    f.step(9);
    EXPECT_EQ(f.count(TYPE_CRUMBLE), 0);
    EXPECT_EQ(f.played(SE_BREAK), 1);
}

TEST(Doppelganger, DrawsItsWalkingCells) {
    StageFixture f({}, {"20 110"});
    auto quads = f.drawFrame(SPRITE_DOPPELGANGER);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(int(quads[0].src.x), 0);
    EXPECT_EQ(int(quads[0].src.y), 0);
    EXPECT_EQ(int(quads[0].dst.x), 40);
    EXPECT_EQ(int(quads[0].dst.y), -19);
    EXPECT_EQ(int(quads[0].dst.h), 60);
    f.step(2, {key::LEFT});
    f.step(7, {key::LEFT});
    quads = f.drawFrame(SPRITE_DOPPELGANGER);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(int(quads[0].src.y), 60);  // the row facing left
    EXPECT_EQ(int(quads[0].src.x) % 40, 0);
}

TEST(Doppelganger, WalksInStepWithTheHeroine) {
    // The heroine at (200, 0), a copying one at (0, 0), a mirroring one at (520, 80).
    StageFixture f({}, {"110 20 20 20 20 100", "", "20 20 20 20 20 20 20 20 20 20 20 20 20 111"});
    cObjectBase* her = f.heroine();
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    cObjectBase* mirroring = f.find(TYPE_DOPPEL_MIRROR);
    for (int frame = 0; frame < 11; ++frame) {
        f.step(1, {key::RIGHT});
        EXPECT_EQ(copying->x - 0, her->x - 200) << "frame " << frame;
        EXPECT_EQ(520 - mirroring->x, her->x - 200) << "frame " << frame;
    }
    EXPECT_EQ(her->x, 240);
}

TEST(Doppelganger, TouchKillsTheHeroineAndItKeepsAnsweringWhileSheDies) {
    // A mirroring one at (160, 80) and the heroine at (80, 80): RIGHT walks them into each other.
    StageFixture f({}, {"", "", "20 20 100 20 111"});
    f.step(2, {key::RIGHT});
    f.step(8);
    EXPECT_EQ(f.heroine()->state, 100);
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
    cObjectBase* mirroring = f.find(TYPE_DOPPEL_MIRROR);
    const int32_t y = mirroring->y;
    f.step(11, {key::DOWN});
    EXPECT_EQ(mirroring->y, y - 40);  // mirrored: up
    EXPECT_EQ(f.played(SE_GAMEOVER), 1);
}

TEST(Doppelganger, CarriesABlockAheadOfItAsTheHeroineDoes) {
    StageFixture f({}, {"110 108"});
    cObjectBase* copying = f.find(TYPE_DOPPEL_COPY);
    cObjectBase* block = f.find(TYPE_CARRIED_BLOCK);
    f.step(2, {key::RIGHT});  // its first pixel into the block: put back, the block set off its way
    EXPECT_EQ(copying->x, 0);
    EXPECT_EQ(block->state, DIR_RIGHT);
    f.step(10);
    EXPECT_EQ(block->x, 80);
    EXPECT_EQ(copying->x, 0);
}
