// Composition of one frame's quads: ordered back to front by depth (later on top at equal
// depth) and cut into vertex batches by texture. Free of SDL so that it can be timed alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/luna.h"

namespace platform {

// One quad handed to the frame, with the corners already placed (clockwise from the top left).
struct FrameQuad {
    float x[4], y[4];
    float u[4], v[4];
    uint32_t colour = 0;  // ARGB
    float depth = 0;
    uint32_t sequence = 0;
    void* texture = nullptr;  // the renderer's texture, nullptr: untextured
    // What the testing interface reports of it.
    LunaSpriteHandle sprite = nullptr;
    const std::string* textureFile = nullptr;
    LunaRect src, dst;
    bool glyph = false;   // part of a text: reported without a sprite
    bool culled = false;  // took its room in a sprite's queue but is not drawn
    bool rotated = false;
    uint32_t angle = 0;
    int32_t centreX = 0, centreY = 0;
};

// Laid out as SDL_Vertex, which draw.cpp checks.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};
// A run of quads on one texture; its indices count from its own first vertex.
struct Batch {
    void* texture;
    int32_t firstVertex, vertexCount;
    int32_t firstIndex, indexCount;
};
struct Composed {
    std::vector<Vertex> vertices;
    std::vector<int32_t> indices;
    std::vector<Batch> batches;
    std::vector<uint32_t> order;  // indices into the quads, back to front
};

// Fills out (cleared first) from quads. With the depth test off the quads keep their order.
void composeQuads(const std::vector<FrameQuad>& quads, bool depthTest, Composed& out);

// The corners of a destination rectangle, turned by angle (65536 a turn) about its centre
// moved by (centreX, centreY).
void placeQuad(FrameQuad& quad, const LunaRect& dst, bool rotate, uint32_t angle, int32_t centreX,
               int32_t centreY);
// Texture coordinates of a source rectangle of a sheet of the given size.
void mapSource(FrameQuad& quad, const LunaRect& src, int32_t sheetWidth, int32_t sheetHeight);

}  // namespace platform
