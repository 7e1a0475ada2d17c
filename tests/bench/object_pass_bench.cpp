// The object passes of a full stage: every one of the 336 cells filled, 40 acting objects besides
// the heroine, and her walking back and forth along a free row. Time per running frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "play/object_base.h"
#include "tests/support/stage_fixture.h"

namespace {

// Ground: walls round a field of floor, tile floor and ice; row 5 is the heroine's corridor.
std::vector<std::string> groundRows() {
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int c = 0; c < 14; ++c) {
            const bool edge = r == 0 || r == 11 || c == 0 || c == 13;
            const char* code = edge ? "1" : (r == 5 ? "10" : ((r + c) % 3 == 0 ? "11" : "10"));
            row += (c ? " " : "") + std::string(code);
        }
        rows.push_back(row);
    }
    return rows;
}

// Things: 40 acting objects away from the corridor (springs, arrows, warps in pairs, switches and
// their blocks, stars, star blocks), the heroine, and tile floor in every other cell.
std::vector<std::string> thingRows() {
    const char* acting[] = {"12", "13", "14", "15", "16", "17", "18", "19", "23", "23",
                            "24", "24", "25", "25", "40", "50", "42", "52", "44", "54",
                            "46", "56", "103", "103", "103", "103", "101", "101", "101", "101",
                            "12", "13", "16", "17", "26", "26", "41", "50", "103", "101"};
    int next = 0;
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int c = 0; c < 14; ++c) {
            std::string code = "11";
            if (r == 5 && c == 1) code = "100";
            else if (r >= 1 && r <= 10 && r != 4 && r != 5 && r != 6 && c >= 1 && c <= 12 && next < 40 &&
                     (r * 14 + c) % 2 == 0)
                code = acting[next++];
            row += (c ? " " : "") + code;
        }
        rows.push_back(row);
    }
    return rows;
}

void BM_ObjectPassesFullStage(benchmark::State& state) {
    StageFixture f(groundRows(), thingRows());
    int64_t frame = 0;
    for (auto _ : state) {
        // Ten tiles right, ten tiles left: 101 frames each way.
        const int32_t dir = (frame / 101) % 2 == 0 ? key::RIGHT : key::LEFT;
        f.step(1, {dir});
        ++frame;
    }
    state.counters["objects"] = double(g_objectList.size());
    state.counters["acting"] = [] {
        int n = 0;
        for (cObjectBase* o : g_objectList) n += o->type > 11;
        return double(n);
    }();
}
BENCHMARK(BM_ObjectPassesFullStage)->Unit(benchmark::kMicrosecond);

}  // namespace
