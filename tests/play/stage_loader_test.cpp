// The stage file: how codes become cells (width, rows, layers, odd tokens) and the star count.
#include "play/stage_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "play/object_base.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "tests/support/child_process.h"
#include "tests/support/stage_fixture.h"

namespace {

std::string repeat(const std::string& code, int n, const char* sep = " ") {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? sep : "") + code;
    return s;
}

// Rows of 14 floor codes, each line ended by end.
std::string floorLines(int lines, const char* end = "\n") {
    std::string s;
    for (int i = 0; i < lines; ++i) s += repeat("10", 14) + end;
    return s;
}

}  // namespace

TEST(StageLoader, TwentyFourLinesCoverTheFieldTwiceGroundFirst) {
    // A wall on the thing layer's first row, fourth column; the ground is floor everywhere.
    std::string things = "10 10 10 1 " + repeat("10", 10) + "\n" + floorLines(11);
    auto f = StageFixture::fromText(floorLines(12) + things);
    ASSERT_EQ(g_objectList.size(), 336u);
    EXPECT_EQ(f.count(TYPE_FLOOR), 335);
    cObjectBase* wall = g_objectList[168 + 3];
    EXPECT_EQ(wall->type, TYPE_WALL);
    EXPECT_EQ(wall->x, 120);
    EXPECT_EQ(wall->y, 0);
    // Row 11 of the ground and row 23 of the file share the bottom row of tiles.
    EXPECT_EQ(g_objectList[167]->y, 440);
    EXPECT_EQ(g_objectList[335]->y, 440);
    EXPECT_EQ(g_objectList[335]->x, 520);
}

TEST(StageLoader, TrailingSpaceWidensEveryRow) {
    // 14 codes and a space: width 15, so the wall that starts line two lands in column 14.
    auto f = StageFixture::fromText(repeat("10", 14) + " \n1\n");
    cObjectBase* wall = f.find(TYPE_WALL);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->x, 560);
    EXPECT_EQ(wall->y, 0);
}

TEST(StageLoader, LineBreaksDoNotCutRows) {
    // All on one line without a line feed: width 14; a line break in mid-row changes nothing either.
    auto oneLine = StageFixture::fromText(repeat("10", 14) + " 1");
    ASSERT_NE(oneLine.find(TYPE_WALL), nullptr);
    EXPECT_EQ(oneLine.find(TYPE_WALL)->x, 0);
    EXPECT_EQ(oneLine.find(TYPE_WALL)->y, 40);
}

TEST(StageLoader, CarriageReturnIsNoSpace) {
    auto f = StageFixture::fromText(floorLines(1, "\r\n") + "1\r\n");
    ASSERT_NE(f.find(TYPE_WALL), nullptr);
    EXPECT_EQ(f.find(TYPE_WALL)->x, 0);
    EXPECT_EQ(f.find(TYPE_WALL)->y, 40);
}

TEST(StageLoader, TwentyFifthRowIsIgnored) {
    auto f = StageFixture::fromText(floorLines(24) + repeat("1", 14) + "\n");
    EXPECT_EQ(g_objectList.size(), 336u);
    EXPECT_EQ(f.count(TYPE_WALL), 0);
}

TEST(StageLoader, ShortFileFillsOnlyItsCells) {
    auto f = StageFixture::fromText("1 1\n2");
    ASSERT_EQ(g_objectList.size(), 3u);
    EXPECT_EQ(g_objectList[2]->type, TYPE_HOLE);
    EXPECT_EQ(g_objectList[2]->x, 80);
}

TEST(StageLoader, TextAfterAZeroByteIsNotRead) {
    auto f = StageFixture::fromText(std::string("1 1", 3) + std::string(1, '\0') + " 2 2");
    EXPECT_EQ(f.count(TYPE_WALL), 2);
    EXPECT_EQ(f.count(TYPE_HOLE), 0);
}

struct TokenCase {
    const char* token;
    int32_t objects;  // how many it creates
    int32_t type;
    int32_t state;
};

TEST(StageLoader, EachTokenTakesOneCell) {
    const TokenCase cases[] = {
        {"-1", 0, 0, 0},
        {"20", 0, 0, 0},
        {"999", 0, 0, 0},
        {"51", 0, 0, 0},
        {"2147483648", 0, 0, 0},
        {"-2147483649", 0, 0, 0},
        {"abc", 1, TYPE_SEA, 0},
        {"12x", 1, TYPE_SPRING, DIR_DOWN},
        {"15", 1, TYPE_SPRING, DIR_UP},
        {"9", 1, TYPE_SPIKE, 1},
        {"8", 1, TYPE_SPIKE, 0},
        {"40", 1, 40, 0},
        {"41", 1, 40, 1},
        {"47", 1, 46, 1},
        {"54", 1, 54, 0},
        {"65", 1, TYPE_TILE_FLOOR, 0},
        {"6", 1, TYPE_BELT_UP, 0},
        {"19", 1, TYPE_ARROW_UP, 0},
        {"22", 1, TYPE_CRUMBLE, 0},
        {"34", 1, 34, 0},
        {"101", 1, TYPE_STAR_BLOCK, 0},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        // The token, then a wall, which must land in the next cell whatever the token made.
        auto f = StageFixture::fromText(std::string(c.token) + " 1");
        ASSERT_EQ(int32_t(g_objectList.size()), c.objects + 1);
        cObjectBase* wall = g_objectList.back();
        EXPECT_EQ(wall->type, TYPE_WALL);
        EXPECT_EQ(wall->x, 40);
        if (c.objects == 1) {
            EXPECT_EQ(g_objectList[0]->type, c.type);
            EXPECT_EQ(g_objectList[0]->state, c.state);
            EXPECT_EQ(g_objectList[0]->x, 0);
        }
    }
}

TEST(StageLoader, CountsTheStars) {
    auto f = StageFixture::fromText("103 10 103\n103");
    EXPECT_EQ(f.count(TYPE_STAR), 3);
    EXPECT_EQ(g_playState.starsLeft, 3);
}

TEST(StageLoader, UnreadableFileSaysSoAndCreatesNothing) {
    StageFixture f({});
    freeStageObjects();
    ASSERT_EQ(mkfifo("stage/pipe.dat", 0644), 0);
    for (const char* path : {"stage/none.dat", "stage", "stage/pipe.dat", "/dev/zero"}) {
        SCOPED_TRACE(path);
        // A load that waited on the pipe for a writer would never end.
        EXPECT_TRUE(endedNormally(runInChild(
            [path] {
                std::freopen("/dev/null", "w", stdout);
                loadStage(path);
            },
            10)));
        testing::internal::CaptureStdout();
        loadStage(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "stage file could not be read.\n");
        EXPECT_TRUE(g_objectList.empty());
    }
    // An empty file is read: no message, no object.
    f.dir().write("stage/empty.dat", "");
    testing::internal::CaptureStdout();
    loadStage("stage/empty.dat");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(g_objectList.empty());
}

TEST(StageLoader, MeasureGridCountsSpacesOfLinesEndedByALineFeed) {
    struct Case {
        std::string text;
        int32_t width;
    };
    const Case cases[] = {
        {repeat("1", 14) + "\n", 14},
        {repeat("1", 16) + "\n" + repeat("1", 15) + "\n", 16},
        {repeat("1", 20), 14},               // the last line counts only with its line feed
        {"1  1\t1\n", 14},                   // tabs are no separators for the width
        {repeat("1", 14, "  ") + "\n", 27},  // every space counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t width = 14;
        measureGrid(c.text.data(), c.text.size(), &width);
        EXPECT_EQ(width, c.width);
    }
}
