// State shared by the platform's own files: the window and renderer, the frame being composed,
// the log and the asset lookup. Nothing outside platform/ includes this header.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/compose.h"
#include "platform/luna.h"
#include "platform/luna_testing.h"

namespace platform {

// Owning wrappers for SDL objects, so that every early return frees what it made.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// One line to stderr and to the html log (once it is open).
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void openLog(const std::string& path);
void closeLog();

// The settings gameInit hands over, kept until the next program run.
struct Settings {
    std::string title = "Quillory";
    int32_t width = 640, height = 480;
    bool windowed = true;
    int32_t targetFps = 60;
    bool showFrameStats = false;
    bool cursorVisible = false;
    std::string logFile;  // empty: no html log
    uint32_t modules = 0;
};
Settings& settings();

bool headless();
bool started();
SDL_Renderer* renderer();
const std::string& programDirectory();
const char* argv0();

// Reads an asset through the lookup (data folder, pack, program directory). False, with a log
// line when logMissing, when it is not there or cannot be read.
bool readAsset(const char* name, std::vector<uint8_t>& bytes);
void shutdownFiles();

// An image decoded to 32-bit ARGB values, top row first: the layout of the software renderer's
// target, so that it can blend textures onto it with its fast same-layout blitter.
struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> argb;
};
bool decodePng(const std::vector<uint8_t>& bytes, Image& image, std::string& error);
bool decodeTga(const std::vector<uint8_t>& bytes, Image& image, std::string& error);

// Makes a texture from a decoded image; the name is what the testing interface reports.
LunaTextureHandle createTexture(const Image& image, const std::string& name);
SDL_Texture* sdlTexture(LunaTextureHandle texture);
const std::string* textureName(LunaTextureHandle texture);

// The frame under composition: every Draw adds its quads, PresentFrame draws them back to front.
void frameAddQuad(const FrameQuad& quad);
void frameAddText(const LunaTesting::DrawnText& text);
uint32_t frameNextSequence();

void startDraw();
void shutdownDraw();
void shutdownFonts();

bool startSound();
void shutdownSound();

void startInput();
void shutdownInput();
// Window and device events the input module cares about; called from the event pump.
void inputHandleEvent(const SDL_Event& event);
void sampleInput();

}  // namespace platform
