// Small stages for the heroine's tests: codes placed on cells of a layer, the rest floor (ground)
// or nothing (things), and the heroine as her own class.
#pragma once

#include <string>
#include <vector>

#include "play/heroine.h"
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
