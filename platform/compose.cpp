// Orders a frame's quads like a depth test would leave them and turns them into batches of
// triangles, one batch per run of quads on the same texture.
#include "platform/compose.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Back to front: larger depth first; at equal depth the earlier quad first, so the later lies on top.
bool drawnBefore(const FrameQuad& a, const FrameQuad& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

}  // namespace

void composeQuads(const std::vector<FrameQuad>& quads, bool depthTest, Composed& out) {
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();
    out.order.resize(quads.size());
    for (uint32_t i = 0; i < quads.size(); ++i) out.order[i] = i;
    auto before = [&](uint32_t a, uint32_t b) {
        if (!depthTest) return quads[a].sequence < quads[b].sequence;
        return drawnBefore(quads[a], quads[b]);
    };
    // Most frames arrive in order already (one depth, queued back to front): skip the sort then.
    if (!std::is_sorted(out.order.begin(), out.order.end(), before)) {
        std::sort(out.order.begin(), out.order.end(), before);
    }
    out.vertices.reserve(quads.size() * 4);
    out.indices.reserve(quads.size() * 6);
    for (uint32_t index : out.order) {
        const FrameQuad& q = quads[index];
        if (out.batches.empty() || out.batches.back().texture != q.texture) {
            out.batches.push_back({q.texture, static_cast<int32_t>(out.vertices.size()), 0,
                                   static_cast<int32_t>(out.indices.size()), 0});
        }
        Batch& batch = out.batches.back();
        const int32_t base = batch.vertexCount;
        const uint8_t a = static_cast<uint8_t>(q.colour >> 24);
        const uint8_t r = static_cast<uint8_t>(q.colour >> 16);
        const uint8_t g = static_cast<uint8_t>(q.colour >> 8);
        const uint8_t b = static_cast<uint8_t>(q.colour);
        for (int c = 0; c < 4; ++c) out.vertices.push_back({q.x[c], q.y[c], r, g, b, a, q.u[c], q.v[c]});
        const int32_t tri[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        out.indices.insert(out.indices.end(), tri, tri + 6);
        batch.vertexCount += 4;
        batch.indexCount += 6;
    }
}

void placeQuad(FrameQuad& quad, const LunaRect& dst, bool rotate, uint32_t angle, int32_t centreX,
               int32_t centreY) {
    const float left = dst.x, top = dst.y, right = dst.x + dst.w, bottom = dst.y + dst.h;
    const float cornersX[4] = {left, right, right, left};
    const float cornersY[4] = {top, top, bottom, bottom};
    if (!rotate || (angle & 0xFFFF) == 0) {
        for (int c = 0; c < 4; ++c) {
            quad.x[c] = cornersX[c];
            quad.y[c] = cornersY[c];
        }
        return;
    }
    const double turn = static_cast<double>(angle & 0xFFFF) * (2.0 * M_PI / 65536.0);
    const double cs = std::cos(turn), sn = std::sin(turn);
    const double pivotX = dst.x + dst.w * 0.5 + centreX;
    const double pivotY = dst.y + dst.h * 0.5 + centreY;
    for (int c = 0; c < 4; ++c) {
        const double dx = cornersX[c] - pivotX, dy = cornersY[c] - pivotY;
        // Screen y grows downwards, so a growing angle turns clockwise on screen.
        quad.x[c] = static_cast<float>(pivotX + dx * cs - dy * sn);
        quad.y[c] = static_cast<float>(pivotY + dx * sn + dy * cs);
    }
}

void mapSource(FrameQuad& quad, const LunaRect& src, int32_t sheetWidth, int32_t sheetHeight) {
    const float w = sheetWidth > 0 ? static_cast<float>(sheetWidth) : 1.0f;
    const float h = sheetHeight > 0 ? static_cast<float>(sheetHeight) : 1.0f;
    const float u0 = src.x / w, u1 = (src.x + src.w) / w;
    const float v0 = src.y / h, v1 = (src.y + src.h) / h;
    quad.u[0] = u0, quad.v[0] = v0;
    quad.u[1] = u1, quad.v[1] = v0;
    quad.u[2] = u1, quad.v[2] = v1;
    quad.u[3] = u0, quad.v[3] = v1;
}

}  // namespace platform
