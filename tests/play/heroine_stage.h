// Small stages for the heroine's tests: codes placed on cells of a layer, the rest floor (ground)
// or nothing (things), and the heroine as her own class.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/heroine.h"
#include "play/play_state.h"
#include "tests/support/stage_fixture.h"

struct Cell {
    int32_t column, row, code;
};

// Rows of a layer: filler everywhere but on the given cells.
inline std::vector<std::string> layer(int32_t filler, const std::vector<Cell>& cells) {
    std::vector<std::vector<int32_t>> codes(FIELD_ROWS, std::vector<int32_t>(FIELD_COLUMNS, filler));
    for (const Cell& c : cells) codes[c.row][c.column] = c.code;
    std::vector<std::string> rows;
    for (const auto& r : codes) {
        std::string text;
        for (int32_t code : r) text += (text.empty() ? "" : " ") + std::to_string(code);
        rows.push_back(text);
    }
    return rows;
}
inline std::vector<std::string> ground(const std::vector<Cell>& cells) { return layer(10, cells); }
inline std::vector<std::string> things(const std::vector<Cell>& cells) { return layer(20, cells); }

inline cMainChara* heroineOf(const StageFixture& f) { return static_cast<cMainChara*>(f.heroine()); }

// Pixels of a cell.
constexpr int32_t px(int32_t cells) { return cells * TILE; }

// A meeting she should not get past: held for 12 frames, the direction moves her every frame and
// she is put back every time, standing and facing it, with no move counted.
struct BlockedCase {
    const char* what;
    std::vector<Cell> ground, things;
    int32_t key, dir;
};
inline void expectBlocked(const BlockedCase& c) {
    StageFixture f(::ground(c.ground), ::things(c.things));
    cMainChara* h = heroineOf(f);
    ASSERT_NE(h, nullptr) << c.what;
    const int32_t x = h->x, y = h->y;
    f.step(12, {c.key});
    EXPECT_EQ(h->x, x) << c.what;
    EXPECT_EQ(h->y, y) << c.what;
    EXPECT_EQ(h->state, c.dir + 10) << c.what;
    EXPECT_EQ(h->anim, c.dir + 10) << c.what;
    EXPECT_EQ(h->busy, 0) << c.what;
    EXPECT_EQ(g_playState.moves, 0) << c.what;
}

// Something on the tile below a heroine at (5, 5) that a star block raised there may not overlap.
struct UnderBlockCase {
    const char* what;
    std::vector<Cell> ground, things;
};
inline void expectRaisedBlockVanishes(const UnderBlockCase& c) {
    std::vector<Cell> onTop = c.things;
    onTop.push_back({5, 5, 100});
    StageFixture f(::ground(c.ground), ::things(onTop));
    f.step(1, {key::TRIANGLE});
    EXPECT_EQ(f.count(TYPE_NEW_STAR_BLOCK), 0) << c.what;
    EXPECT_EQ(f.count(TYPE_STAR_BLOCK), 0) << c.what;
    // The action and its sound come whether the block stays or not.
    EXPECT_EQ(f.played(SE_HAIRAMAKE), 1) << c.what;
    EXPECT_EQ(heroineOf(f)->anim, 62) << c.what;
}
