// Drawing: render states, textures, sprites and the frame. Sprites queue quads; Draw hands them
// to the frame; Clear and PresentFrame compose what was handed over back to front, which leaves
// the picture a depth test would (smaller depth in front, later on top at equal depth).
#include <cstddef>
#include <memory>
#include <unordered_set>

#include "platform/internal.h"

// Collects a frame's quads from sprites and paints them through SDL when the frame is cleared or
// presented. Quads wait in a sprite's queue until Draw copies them, with texture and sequence
// number, into the shared pending list; flushPending composes that list, renders it in batches and
// moves it to the drawn list. PresentFrame then hands the drawn list to the testing calls and
// starts an empty frame. DrawState owns the textures, sprites and surfaces behind the handles, and
// createTexture needs the renderer to exist.
struct LunaTextureObject {
    std::unique_ptr<SDL_Texture, platform::TextureDeleter> texture;
    int32_t width = 0, height = 0;
    const std::string* name = nullptr;
};

// The queue outlives Draw: it stays until ClearQueue, so a second Draw hands over the same quads
// again. The texture is borrowed, not owned.
struct LunaSpriteObject {
    size_t capacity = 0;  // quads a frame
    LunaTextureHandle texture = nullptr;
    std::vector<platform::FrameQuad> queue;
};

struct LunaSurfaceObject {
    // The frame is composed back to front, so the surface needs no buffer of its own.
    int32_t width = 0, height = 0, format = 0;
};

namespace platform {

// flushPending passes Vertex arrays to SDL by a plain pointer cast, so size and offsets must
// agree.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

constexpr uint32_t RS_ZENABLE = 7;
constexpr uint32_t RS_CULLMODE = 22;
constexpr uint32_t CULL_NONE = 1;

// The three sets own their objects, and being in a set is what makes a handle live: the Release
// functions erase from it first and delete only what was found.
struct DrawState {
    std::unordered_set<LunaTextureObject*> textures;
    std::unordered_set<LunaSpriteObject*> sprites;
    std::unordered_set<LunaSurfaceObject*> surfaces;
    std::unordered_set<std::string> names;  // texture file names; never freed, so pointers stay
    // Textures released while the frame may still use them; destroyed after the next present.
    std::vector<std::unique_ptr<SDL_Texture, TextureDeleter>> released;
    bool depthTest = false;
    bool bilinear = true;
    bool alphaTest = false;
    int32_t blendMode = 1;
    uint32_t cullMode = 3;
    bool inScene = false;
    LunaSurfaceHandle depthSurface = nullptr;
    // Numbers the quads of a frame in the order they are drawn; starts again at 0 with each frame.
    uint32_t sequence = 0;
    std::vector<FrameQuad> pending;  // handed over since the last composition
    std::vector<FrameQuad> drawn;    // composed this frame, back to front
    std::vector<LunaTesting::DrawnText> texts;
    std::vector<FrameQuad> lastDrawn;
    std::vector<LunaTesting::DrawnText> lastTexts;
    std::vector<LunaTesting::DrawnQuad> lastQuadsReport;
    // Set by each present, so that the report is built only when a test asks for it.
    bool reportStale = true;
    int32_t framesPresented = 0;
    Composed composed;
};

DrawState& ds() {
    static DrawState s;
    return s;
}

// 0 replaces, 2 adds, and every other mode, the default 1 included, blends by alpha.
SDL_BlendMode sdlBlend() {
    switch (ds().blendMode) {
        case 0:
            return SDL_BLENDMODE_NONE;
        case 2:
            return SDL_BLENDMODE_ADD;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// Draws the quads handed over since the last composition onto the target, back to front.
void flushPending() {
    DrawState& s = ds();
    if (s.pending.empty()) return;
    // The depth test, and below it the blend mode and filter, are read at this point. The values
    // in force at the Clear or PresentFrame therefore hold for all quads handed over since the
    // last composition, not those in force at each Draw.
    composeQuads(s.pending, s.depthTest, s.composed);
    SDL_Renderer* r = renderer();
    if (r) {
        const SDL_BlendMode blend = sdlBlend();
        const SDL_ScaleMode scale = s.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        for (const Batch& batch : s.composed.batches) {
            // A sprite without a texture is recorded for the tests but shows nothing, rather than
            // covering the screen with blank boxes.
            if (!batch.texture) continue;
            auto* texture = static_cast<SDL_Texture*>(batch.texture);
            SDL_SetTextureBlendMode(texture, blend);
            SDL_SetTextureScaleMode(texture, scale);
            // A batch's indices count from its own first vertex, so the vertex pointer has to move
            // along with the index pointer: with firstVertex 8, index 0 means vertex 8.
            SDL_RenderGeometry(
                r, texture,
                reinterpret_cast<const SDL_Vertex*>(s.composed.vertices.data() + batch.firstVertex),
                batch.vertexCount, s.composed.indices.data() + batch.firstIndex, batch.indexCount);
        }
    }
    s.drawn.reserve(s.drawn.size() + s.pending.size());
    // The order holds positions in pending, so the copy must come before the clear. It is made
    // without a renderer as well.
    for (uint32_t index : s.composed.order) s.drawn.push_back(s.pending[index]);
    s.pending.clear();
}

// Ends the current frame only; the last presented frame and the released textures are left alone.
void resetFrame() {
    DrawState& s = ds();
    s.pending.clear();
    s.drawn.clear();
    s.texts.clear();
    s.sequence = 0;
}

// Fixes the corners now but leaves texture, texture coordinates and sequence to Draw, so a
// SetTexture between queueing and drawing still counts.
void queueOne(LunaSpriteHandle sprite, const LunaRect& dst, float depth, uint32_t colour, const LunaRect& src,
              bool rotate, uint32_t angle, int32_t centreX, int32_t centreY) {
    if (!sprite) return;
    // A full queue drops further quads without a word.
    if (sprite->queue.size() >= sprite->capacity) return;
    // The quads are wound clockwise; a negative width or height winds one the other way, and the
    // culling the game asks for drops it. It still takes its room in the queue.
    const bool culled = (dst.w < 0 || dst.h < 0) && ds().cullMode != CULL_NONE;
    FrameQuad q;
    placeQuad(q, dst, rotate, angle, centreX, centreY);
    q.colour = colour;
    q.depth = depth;
    q.sprite = sprite;
    q.src = src;
    q.dst = dst;
    q.rotated = rotate;
    q.angle = angle;
    q.centreX = centreX;
    q.centreY = centreY;
    q.culled = culled;
    sprite->queue.push_back(q);
}

}  // namespace

void frameAddQuad(const FrameQuad& quad) { ds().pending.push_back(quad); }
void frameAddText(const LunaTesting::DrawnText& text) { ds().texts.push_back(text); }
uint32_t frameNextSequence() { return ds().sequence++; }

// Returns a handle owned by DrawState, or nullptr after logging why. The image must hold width
// times height pixels of 32-bit ARGB.
LunaTextureHandle createTexture(const Image& image, const std::string& name) {
    SDL_Renderer* r = renderer();
    if (!r) {
        logLine("%s: no renderer to hold the texture", name.c_str());
        return nullptr;
    }
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        logLine("%s: texture of %dx%d could not be made: %s", name.c_str(), image.width, image.height,
                SDL_GetError());
        return nullptr;
    }
    auto* object = new LunaTextureObject;
    object->texture.reset(t);
    // The row length is in bytes, four a pixel: 256 for an image 64 wide.
    SDL_UpdateTexture(t, nullptr, image.argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    object->width = image.width;
    object->height = image.height;
    // insert gives back the entry already there when the name is known, so textures from one file
    // share a string. Elements of an unordered_set keep their address when it grows.
    object->name = &*ds().names.insert(name).first;
    ds().textures.insert(object);
    return object;
}

SDL_Texture* sdlTexture(LunaTextureHandle texture) { return texture ? texture->texture.get() : nullptr; }
const std::string* textureName(LunaTextureHandle texture) { return texture ? texture->name : nullptr; }

// Puts the render states back to their defaults and forgets the last presented frame, so that a
// new run does not inherit them.
void startDraw() {
    DrawState& s = ds();
    resetFrame();
    s.lastDrawn.clear();
    s.lastTexts.clear();
    s.lastQuadsReport.clear();
    s.reportStale = true;
    s.framesPresented = 0;
    s.depthTest = false;
    s.bilinear = true;
    s.alphaTest = false;
    s.blendMode = 1;
    s.cullMode = 3;
    s.inScene = false;
}

// Must run while the renderer still exists, since deleting the objects destroys their SDL
// textures. Handles the game still holds are dead afterwards.
void shutdownDraw() {
    DrawState& s = ds();
    resetFrame();
    for (LunaSpriteObject* sprite : s.sprites) delete sprite;
    s.sprites.clear();
    for (LunaTextureObject* texture : s.textures) delete texture;
    s.textures.clear();
    for (LunaSurfaceObject* surface : s.surfaces) delete surface;
    s.surfaces.clear();
    s.released.clear();
    s.lastDrawn.clear();
    s.lastTexts.clear();
    s.lastQuadsReport.clear();
    s.depthSurface = nullptr;
}

}  // namespace platform

using namespace platform;

namespace Luna3D {

// Only the depth test and the cull mode are acted on; other states are ignored.
void SetRenderState(uint32_t state, uint32_t value) {
    if (state == RS_ZENABLE) ds().depthTest = value != 0;
    if (state == RS_CULLMODE) ds().cullMode = value;
}

void SelectBlendMode(int32_t mode) { ds().blendMode = mode; }
void EnableBilinearFilter(bool on) { ds().bilinear = on; }
// Fully transparent texels already leave what lies behind them untouched: quads are painted
// back to front with alpha blending, so the alpha test changes nothing visible.
void EnableAlphaTest(bool on) { ds().alphaTest = on; }
void EnableDepthTest(bool on) { ds().depthTest = on; }

// The depth and stencil values are ignored. Without CLEAR_TARGET the call still paints the pending
// quads, which closes a layer: quads handed over later cover them whatever their depth.
bool Clear(uint32_t flags, uint32_t colour, float, uint32_t, const LunaRect* rect) {
    SDL_Renderer* r = renderer();
    if (!r) return false;
    DrawState& s = ds();
    // What was drawn so far lies under whatever comes after a depth clear, so paint it now.
    flushPending();
    if (flags & CLEAR_TARGET) {
        // The clear colour has to replace what is there, alpha included, not mix with it.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // Unpacks ARGB: 0xFF204060 gives red 0x20, green 0x40, blue 0x60 and alpha 0xFF.
        SDL_SetRenderDrawColor(r, static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 24));
        if (rect) {
            SDL_FRect area{rect->x, rect->y, rect->w, rect->h};
            SDL_RenderFillRectF(r, &area);
        } else {
            SDL_RenderClear(r);
            // A full clear wipes out all that was painted, so its record goes too. After a partial
            // one the record stays, as the rest of the picture does.
            s.drawn.clear();
            s.texts.clear();
        }
    }
    return true;
}

bool BeginScene() {
    if (!renderer()) return false;
    ds().inScene = true;
    return true;
}

void EndScene() { ds().inScene = false; }

void PresentFrame(void*) {
    SDL_Renderer* r = renderer();
    if (!r) return;
    DrawState& s = ds();
    flushPending();
    SDL_RenderPresent(r);
    // Swapping keeps the allocated memory in use; the older frame that lands in drawn and texts is
    // emptied by resetFrame.
    s.lastDrawn.swap(s.drawn);
    s.lastTexts.swap(s.texts);
    s.reportStale = true;
    resetFrame();
    // Only now is it certain that no pending quad points at these textures, as flushPending has
    // drawn them all.
    s.released.clear();
    ++s.framesPresented;
}

void SetDepthStencilSurface(LunaSurfaceHandle surface) { ds().depthSurface = surface; }

}  // namespace Luna3D

namespace LunaSurface {

LunaSurfaceHandle CreateDepthStencil(int32_t width, int32_t height, int32_t format) {
    if (width <= 0 || height <= 0 || !renderer()) return nullptr;
    auto* surface = new LunaSurfaceObject;
    surface->width = width;
    surface->height = height;
    surface->format = format;
    ds().surfaces.insert(surface);
    return surface;
}

void Release(LunaSurfaceHandle surface) {
    // The set decides whether the handle is live, so an unknown or already released one is ignored
    // without being dereferenced.
    if (!surface || !ds().surfaces.erase(surface)) return;
    if (ds().depthSurface == surface) ds().depthSurface = nullptr;
    delete surface;
}

}  // namespace LunaSurface

namespace LunaTexture {

LunaTextureHandle CreateFromFile(const char* file, int32_t, uint32_t) {
    if (!file) return nullptr;
    std::vector<uint8_t> bytes;
    if (!readAsset(file, bytes)) return nullptr;
    Image image;
    std::string error;
    const std::string name(file);
    // The ending is compared without regard to case, and the length check keeps the offset from
    // going below zero. Any other name is decoded as PNG.
    const bool tga = name.size() >= 4 && SDL_strcasecmp(name.c_str() + name.size() - 4, ".tga") == 0;
    const bool ok = tga ? decodeTga(bytes, image, error) : decodePng(bytes, image, error);
    if (!ok) {
        logLine("%s could not be decoded: %s", file, error.c_str());
        return nullptr;
    }
    return createTexture(image, name);
}

void Release(LunaTextureHandle texture) {
    DrawState& s = ds();
    if (!texture || !s.textures.erase(texture)) return;
    // Sprites hold the bare handle, so a later Draw would follow a dead one if it were left in
    // place.
    for (LunaSpriteObject* sprite : s.sprites) {
        if (sprite->texture == texture) sprite->texture = nullptr;
    }
    // Pending quads may still point at the SDL texture. It is moved out before the delete, which
    // would otherwise destroy it, and lives until the next present.
    s.released.push_back(std::move(texture->texture));
    delete texture;
}

int32_t Width(LunaTextureHandle texture) { return texture ? texture->width : 0; }
int32_t Height(LunaTextureHandle texture) { return texture ? texture->height : 0; }

}  // namespace LunaTexture

namespace LunaSprite {

LunaSpriteHandle Create(int32_t vertexCount, int32_t, bool) {
    if (vertexCount < 6) return nullptr;
    auto* sprite = new LunaSpriteObject;
    // Six vertices, two triangles, make a quad: 600 give room for 100, and 605 for 100 as well.
    // Fewer than six give no sprite.
    sprite->capacity = static_cast<size_t>(vertexCount / 6);
    sprite->queue.reserve(sprite->capacity);
    ds().sprites.insert(sprite);
    return sprite;
}

// Stages other than 0 are ignored. The new texture also applies to quads already queued but not
// yet drawn.
void SetTexture(LunaSpriteHandle sprite, int32_t stage, LunaTextureHandle texture) {
    if (!sprite || stage != 0) return;
    sprite->texture = texture;
}

void ClearQueue(LunaSpriteHandle sprite) {
    if (sprite) sprite->queue.clear();
}

void QueueQuad(LunaSpriteHandle sprite, const LunaRect& dst, float depth, uint32_t colour,
               const LunaRect& src) {
    queueOne(sprite, dst, depth, colour, src, false, 0, 0, 0);
}

void QueueRotatedQuad(LunaSpriteHandle sprite, const LunaRect& dst, float depth, uint32_t colour,
                      uint32_t angle, int32_t centreX, int32_t centreY, const LunaRect& src) {
    queueOne(sprite, dst, depth, colour, src, true, angle, centreX, centreY);
}

// The queue is drawn straight from memory, so there is nothing to upload.
void UploadQueue(LunaSpriteHandle) {}

void Draw(LunaSpriteHandle sprite) {
    if (!sprite) return;
    void* texture = sdlTexture(sprite->texture);
    const std::string* name = textureName(sprite->texture);
    const int32_t w = LunaTexture::Width(sprite->texture), h = LunaTexture::Height(sprite->texture);
    for (const FrameQuad& queued : sprite->queue) {
        // Skipped before a sequence number is taken, so culled quads leave no gap in the
        // numbering.
        if (queued.culled) continue;
        // Works on a copy, so the queue can be drawn again, even with another texture.
        FrameQuad q = queued;
        mapSource(q, q.src, w, h);
        q.texture = texture;
        q.textureFile = name;
        // One count runs across all sprites, so at equal depth the sprite drawn later ends up on
        // top.
        q.sequence = frameNextSequence();
        frameAddQuad(q);
    }
}

// Quads already handed over are copies and are still painted; they keep the handle only as an
// identity for the tests.
void Release(LunaSpriteHandle sprite) {
    if (!sprite || !ds().sprites.erase(sprite)) return;
    delete sprite;
}

}  // namespace LunaSprite

namespace LunaTesting {

// Rebuilds the report on the first call after a present and returns the same vector until the next
// one. A test that compares two frames has to copy it, since the rebuild overwrites it.
const std::vector<DrawnQuad>& LastFrameQuads() {
    DrawState& s = ds();
    if (s.reportStale) {
        s.lastQuadsReport.clear();
        for (const FrameQuad& q : s.lastDrawn) {
            DrawnQuad d;
            d.sprite = q.glyph ? nullptr : q.sprite;
            d.textureFile = q.textureFile ? *q.textureFile : std::string();
            d.src = q.src;
            d.dst = q.dst;
            d.depth = q.depth;
            d.colour = q.colour;
            d.rotated = q.rotated;
            d.angle = q.angle;
            d.centreX = q.centreX;
            d.centreY = q.centreY;
            s.lastQuadsReport.push_back(std::move(d));
        }
        s.reportStale = false;
    }
    return s.lastQuadsReport;
}

// Refers to the live list, whose contents change with the next present.
const std::vector<DrawnText>& LastFrameTexts() { return ds().lastTexts; }
int32_t FramesPresented() { return ds().framesPresented; }

}  // namespace LunaTesting
