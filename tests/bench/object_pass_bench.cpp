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
    const char* acting[] = {"12", "13", "14",  "15",  "16",  "17",  "18",  "19",  "23",  "23",
                            "24", "24", "25",  "25",  "40",  "50",  "42",  "52",  "44",  "54",
                            "46", "56", "103", "103", "103", "103", "101", "101", "101", "101",
                            "12", "13", "16",  "17",  "26",  "26",  "41",  "50",  "103", "101"};
    int next = 0;
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r) {
        std::string row;
        for (int c = 0; c < 14; ++c) {
            std::string code = "11";
            if (r == 5 && c == 1)
                code = "100";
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

// Blocks in motion: four nested loops of push blocks kept circling by arrows at their corners
// (every other cell of a loop holds a block), a hammer head kept swinging round its pivot, and two
// block generators counting the stage's blocks every frame.
struct BlockStage {
    std::vector<std::string> ground, things;
    struct Lane {
        int32_t col, row, dir;
    };
    std::vector<Lane> blocks;
};

BlockStage blockStage() {
    std::vector<std::vector<std::string>> ground(12, std::vector<std::string>(14, "10"));
    std::vector<std::vector<std::string>> things(12, std::vector<std::string>(14, "20"));
    BlockStage stage;
    for (int32_t ring = 0; ring < 4; ++ring) {
        const int32_t left = ring, top = ring, right = 8 - ring, bottom = 11 - ring;
        // The loop's cells clockwise, each with the way to the next one.
        std::vector<BlockStage::Lane> loop;
        for (int32_t c = left; c < right; ++c) loop.push_back({c, top, DIR_RIGHT});
        for (int32_t r = top; r < bottom; ++r) loop.push_back({right, r, DIR_DOWN});
        for (int32_t c = right; c > left; --c) loop.push_back({c, bottom, DIR_LEFT});
        for (int32_t r = bottom; r > top; --r) loop.push_back({left, r, DIR_UP});
        for (size_t i = 0; i < loop.size(); ++i) {
            const BlockStage::Lane& cell = loop[i];
            const BlockStage::Lane& before = loop[(i + loop.size() - 1) % loop.size()];
            if (cell.dir != before.dir) {
                static const char* const ARROWS[] = {"", "", "16", "", "17", "", "18", "", "19"};
                ground[cell.row][cell.col] = ARROWS[cell.dir];
            }
            if (i % 2 == 0) {
                things[cell.row][cell.col] = "102";
                stage.blocks.push_back(cell);
            }
        }
    }
    things[0][10] = "61";   // the hammer square: columns 10 to 12, rows 0 to 2
    things[5][10] = "208";  // the generators
    things[8][12] = "208";
    things[11][13] = "100";
    auto join = [](const std::vector<std::vector<std::string>>& grid) {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& cells : grid) {
            std::string row;
            for (const std::string& code : cells) row += (row.empty() ? "" : " ") + code;
            rows.push_back(row);
        }
        return rows;
    };
    stage.ground = join(ground);
    stage.things = join(things);
    return stage;
}

void BM_ObjectPassesBlocksInMotion(benchmark::State& state) {
    const BlockStage stage = blockStage();
    StageFixture f(stage.ground, stage.things);
    for (const BlockStage::Lane& lane : stage.blocks)
        f.at(TYPE_PUSH_BLOCK, lane.col * 40, lane.row * 40)->state = lane.dir;
    cObjectBase* head = f.find(TYPE_HAMMER_HEAD);
    for (auto _ : state) {
        // Below the pivot it sets off round to the left, from there round to below again.
        if (head->state == DIR_DOWN) head->state = 224;
        if (head->state == DIR_LEFT) head->state = 442;
        f.step(1);
    }
    state.counters["objects"] = double(g_objectList.size());
    state.counters["sliding"] = [] {
        int n = 0;
        for (cObjectBase* o : g_objectList) n += o->type == TYPE_PUSH_BLOCK && o->state > 0 && o->state < 10;
        return double(n);
    }();
}
BENCHMARK(BM_ObjectPassesBlocksInMotion)->Unit(benchmark::kMicrosecond);

}  // namespace
