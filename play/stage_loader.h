// The stage file: text of integer codes cut into 24 rows of the grid width, the ground layer first
// and then the things on it; each code becomes its objects on the 40-pixel grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr int32_t STAGE_ROWS = 24;
constexpr int32_t STAGE_MIN_WIDTH = 14;

// Appends the objects of the stage file at path to g_objectList (which the caller has emptied) and
// adds each star to g_playState.starsLeft. An unreadable file says so on stdout and creates nothing.
void loadStage(const char* path);

// The file's bytes, no terminator added; nullptr and size 0 when it cannot be opened.
std::unique_ptr<char[]> readWholeFile(const char* path, size_t* size);

// Widens *width to the number of space-separated fields of the longest line ended by a line feed.
void measureGrid(const char* buffer, size_t size, int32_t* width);
