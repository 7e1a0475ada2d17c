// The one quad most stage objects draw: a cell of a sheet at the object's last saved position.
#pragma once

#include <cstdint>

#include "platform/luna.h"
#include "shell/resources.h"

constexpr float PLAY_DEPTH = 32767.0f;
constexpr uint32_t PLAY_COLOUR = 0xFFFFFFFF;

// Queues the (srcX, srcY, w, h) cell of a sprite slot's sheet at (dstX, dstY), same size.
inline void queueCell(int32_t slot, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t dstX,
                      int32_t dstY) {
    LunaRect src{float(srcX), float(srcY), float(w), float(h)};
    LunaRect dst{float(dstX), float(dstY), float(w), float(h)};
    LunaSprite::QueueQuad(spriteOf(slot), dst, PLAY_DEPTH, PLAY_COLOUR, src);
}

// The 40-pixel tile cell (srcX, srcY) drawn where the object stood at the end of the last frame.
inline void queueTileCell(int32_t slot, int32_t srcX, int32_t srcY, int32_t prevX, int32_t prevY) {
    queueCell(slot, srcX, srcY, 40, 40, prevX, prevY);
}
