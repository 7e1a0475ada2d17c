// A recorded input for a stage: runs of frames with the same keys held down, one run a line.
//
//   # comment                  the rest of a line after # is ignored, as are blank lines
//   RIGHT 31                   hold the right arrow for 31 frames
//   SQUARE+UP 1                several keys at once, joined by +
//   - 40                       40 frames with every key up
//
// Key names: UP DOWN LEFT RIGHT CIRCLE TRIANGLE SQUARE R1, played on the default key map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/stage_fixture.h"

struct ReplayRun {
    Keys keys;
    int32_t frames = 0;
    int32_t line = 0;
};

struct Replay {
    std::vector<ReplayRun> runs;
    std::string error;  // empty when every line was understood; else the first fault and its line
    int32_t frames() const;
};

Replay parseReplay(const std::string& text);
