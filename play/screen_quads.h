// Drawing helpers shared by the play screen's panels: a sheet cell queued at a screen position with
// the play defaults, and the three decimal digits the counters are shown with.
#pragma once

#include <cstdint>

#include "platform/luna.h"
#include "shell/resources.h"

constexpr float PLAY_DEPTH = 32767.0f;
constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;

// Queues the source cell (sx, sy, w, h) of a slot's sheet at (dx, dy), unscaled.
inline void queueCell(int32_t slot, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy) {
    const LunaRect src{float(sx), float(sy), float(w), float(h)};
    const LunaRect dst{float(dx), float(dy), float(w), float(h)};
    LunaSprite::QueueQuad(spriteOf(slot), dst, PLAY_DEPTH, OPAQUE_WHITE, src);
}

// A counter of up to 999 as hundreds, tens and units, with leading zeros.
struct ThreeDigits {
    int32_t hundreds, tens, units;
};
inline ThreeDigits splitThreeDigits(int32_t value) { return {value / 100, (value % 100) / 10, value % 10}; }
