// The world-opening rule over stage records: six cleared stages of the highest world with a clear
// open the next; world 10 also asks for twenty stages of worlds 1 to 9 ranked 1 or 2.
#include <gtest/gtest.h>

#include <array>

#include "menus/stage_select_state.h"
#include "shell/saved_data.h"
#include "tests/support/reset_game_state.h"

namespace {

struct WorldRecords {
    std::array<int32_t, 10> cleared;     // stages cleared in each world, counted from its first
    std::array<int32_t, 10> wellRanked;  // of those, how many hold rank 1 or 2 (the rest rank 3)
};

void setRecords(const WorldRecords& records) {
    resetGameState();
    for (int32_t w = 1; w <= 10; ++w) {
        for (int32_t s = 1; s <= 7; ++s) {
            StageRecord& r = g_stageRecords[stageIndex(w, s)];
            if (s <= records.cleared[w - 1]) r = {s, 1, 10, 3, 20};
            if (s <= records.wellRanked[w - 1]) r.bestRank = 1 + s % 2;
        }
    }
}

TEST(WorldOpening, CountsOpenWorldsFromTheRecords) {
    struct OpeningCase {
        const char* what;
        WorldRecords records;
        int32_t open;
    };
    const std::array<int32_t, 10> none{};
    const OpeningCase cases[] = {
        {"nothing cleared", {none, none}, 1},
        {"world 1 five cleared", {{5}, none}, 1},
        {"world 1 six cleared", {{6}, none}, 2},
        {"world 1 seven, world 2 one", {{7, 1}, none}, 2},
        {"world 2 six", {{7, 6}, none}, 3},
        {"only world 3 cleared", {{0, 0, 3}, none}, 3},
        {"only world 3, six cleared", {{0, 0, 6}, none}, 4},
        {"world 9 alone plays no part", {{0, 0, 0, 0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 7}}, 1},
        {"worlds 8 and 9 six, nineteen well ranked", {{7, 7, 7, 6, 6, 6, 6, 6, 6}, {7, 7, 5}}, 9},
        {"worlds 8 and 9 six, twenty well ranked", {{7, 7, 7, 6, 6, 6, 6, 6, 6}, {7, 7, 6}}, 10},
        {"well-ranked stages of world 9 count",
         {{7, 7, 7, 6, 6, 6, 6, 6, 6}, {7, 7, 0, 0, 0, 0, 0, 0, 6}},
         10},
        {"world 10 rankings never count",
         {{7, 7, 7, 6, 6, 6, 6, 6, 6, 7}, {7, 7, 5, 0, 0, 0, 0, 0, 0, 7}},
         9},
        {"world 9 five cleared", {{7, 7, 7, 6, 6, 6, 6, 6, 5}, {7, 7, 7, 7}}, 9},
        {"world 8 five cleared: world 9 is not looked at", {{7, 7, 7, 6, 6, 6, 6, 5, 7}, {7, 7, 7, 7}}, 8},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        setRecords(c.records);
        g_stageSelect.worldsOpen = 5;
        countOpenWorlds(&g_stageSelect);
        EXPECT_EQ(g_stageSelect.worldsOpen, c.open);
    }
    resetGameState();
}

}  // namespace
