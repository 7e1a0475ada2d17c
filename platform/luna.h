// The operations the game calls on the machine: window and frame loop, drawing of screen-space
// quads and bitmap text, sound, input and asset lookup. The game includes this header and nothing
// from SDL; the implementation lives beside it in platform/.
#pragma once

#include <cstdint>

// Entry callbacks, defined by the game and called by the platform's program entry.
bool gameInit();
void gameMain(int32_t argc, char** argv);
bool gameMessageHook(uint32_t message, uint32_t wParam, int32_t lParam);

// Runs the whole program: boot, gameInit, window and renderer, gameMain, shutdown. The program's
// main() calls it; scene tests call it too (see luna_testing.h). Returns the process exit code.
int lunaRunProgram(int argc, char** argv);

struct LunaTextureObject;
struct LunaSpriteObject;
struct LunaFontSpriteObject;
struct LunaSurfaceObject;
using LunaTextureHandle = LunaTextureObject*;        // nullptr: none
using LunaSpriteHandle = LunaSpriteObject*;          // nullptr: none; every call with it does nothing
using LunaFontSpriteHandle = LunaFontSpriteObject*;  // nullptr: none; every call with it does nothing
using LunaSurfaceHandle = LunaSurfaceObject*;
using LunaSoundHandle = int32_t;  // -1: none; every call with it does nothing

constexpr LunaSoundHandle LUNA_NO_SOUND = -1;

// A rectangle (x, y, width, height) in pixels: of a sheet image for sources, of the screen for
// destinations.
struct LunaRect {
    float x = 0, y = 0, w = 0, h = 0;
};

namespace Luna {
void SetTitle(const char* title);
void SetScreenMode(int32_t width, int32_t height, bool windowed);
void SetTargetFps(int32_t fps);
void ShowFrameStats();  // frame statistics appended to the window title once a second
void KeepCursorVisible();
void SetLogFileName(const char* name, const char* extension);
constexpr uint32_t MODULE_INPUT = 1;
constexpr uint32_t MODULE_SOUND = 2;
void SelectModules(uint32_t modules);
// Opens the log, the window, the renderer and the selected modules. False when the window or the
// renderer cannot be made.
bool StartApplication();
// Pumps window events, waits out the frame period, samples keyboard and joystick into the virtual
// pads. Does not return while the window is not focused. False once the window was closed or
// EndApplication was called.
bool NextFrame(bool fullSpeed = false);
void EndApplication();
}  // namespace Luna

namespace Luna3D {
void SetRenderState(uint32_t state, uint32_t value);
void SelectBlendMode(int32_t mode);  // 1: source alpha, one minus source alpha
void EnableBilinearFilter(bool on);
void EnableAlphaTest(bool on);
void EnableDepthTest(bool on);
constexpr uint32_t CLEAR_TARGET = 1;
constexpr uint32_t CLEAR_DEPTH = 2;
bool Clear(uint32_t flags, uint32_t colour, float depth, uint32_t stencil, const LunaRect* rect);
bool BeginScene();  // false: nothing may be drawn this frame
void EndScene();
void PresentFrame(void* window = nullptr);
void SetDepthStencilSurface(LunaSurfaceHandle surface);
}  // namespace Luna3D

namespace LunaSurface {
LunaSurfaceHandle CreateDepthStencil(int32_t width, int32_t height, int32_t format);
void Release(LunaSurfaceHandle surface);
}  // namespace LunaSurface

namespace LunaTexture {
// Decodes a PNG (or TGA) found through the asset lookup. nullptr and a log line when it is missing
// or cannot be decoded.
LunaTextureHandle CreateFromFile(const char* file, int32_t format, uint32_t colourKey);
void Release(LunaTextureHandle texture);
int32_t Width(LunaTextureHandle texture);
int32_t Height(LunaTextureHandle texture);
}  // namespace LunaTexture

namespace LunaSprite {
// Room for vertexCount / 6 quads a frame; quads beyond that are dropped.
LunaSpriteHandle Create(int32_t vertexCount, int32_t stages, bool depthSort);
void SetTexture(LunaSpriteHandle sprite, int32_t stage, LunaTextureHandle texture);
void ClearQueue(LunaSpriteHandle sprite);
// A quad with a negative width or height is not drawn.
void QueueQuad(LunaSpriteHandle sprite, const LunaRect& dst, float depth, uint32_t colour,
               const LunaRect& src);
// Rotated about the destination's centre moved by (centreX, centreY); angle in 65536 units a turn.
void QueueRotatedQuad(LunaSpriteHandle sprite, const LunaRect& dst, float depth, uint32_t colour,
                      uint32_t angle, int32_t centreX, int32_t centreY, const LunaRect& src);
void UploadQueue(LunaSpriteHandle sprite);
void Draw(LunaSpriteHandle sprite);  // between BeginScene and EndScene
void Release(LunaSpriteHandle sprite);
}  // namespace LunaSprite

namespace LunaFontSprite2D {
// A bitmap font (AngelCode BMFont text format) with its glyph pages of the given extension.
LunaFontSpriteHandle CreateFromFile(const char* file, const char* pageExtension, int32_t unused,
                                    int32_t vertexCount, bool depthSort, int32_t format);
void ClearQueue(LunaFontSpriteHandle font);
// text: code page 932 bytes; CR LF breaks a line. (x, y) is the top left of the first line.
void QueueText(LunaFontSpriteHandle font, const char* text, int32_t x, int32_t y, float depth,
               uint32_t colour);
void UploadQueue(LunaFontSpriteHandle font);
void Draw(LunaFontSpriteHandle font);
void Release(LunaFontSpriteHandle font);
}  // namespace LunaFontSprite2D

namespace LunaSound {
// WAV or Ogg through the asset lookup; -1 and a log line when it cannot be loaded. A sound created
// with hardwareBuffer 0 is streamed music (one plays at a time); otherwise an effect.
LunaSoundHandle CreateFromFile(const char* file, int32_t playerOption, int32_t useAyame,
                               int32_t hardwareBuffer, int32_t layers);
void PlayOnce(LunaSoundHandle sound, int32_t layer);
void PlayLooped(LunaSoundHandle sound, int32_t loops, int32_t layer, int32_t loopStart);  // loops -1: forever
void StopAndRewind(LunaSoundHandle sound, int32_t layer);
void SetVolumePercent(LunaSoundHandle sound, float percent, int32_t layer);
void Release(LunaSoundHandle sound);
}  // namespace LunaSound

namespace LunaInput {
constexpr int32_t PAD_PRESSED = 0;   // down now, up in the frame before
constexpr int32_t PAD_RELEASED = 1;  // up now, down in the frame before
constexpr int32_t PAD_HELD = 2;      // down now and in the frame before
constexpr int32_t PAD_REPEAT = 3;
// Virtual pad buttons: 0 up, 1 down, 2 left, 3 right, 4..19 the others.
constexpr int32_t PAD_BUTTONS = 20;
void ConfigurePads(int32_t count, bool useKeyboard, int32_t repeatDelay, int32_t repeatInterval);
void MapPadButton(int32_t pad, int32_t virtualButton, int32_t joystickButton);
void MapPadKey(int32_t pad, int32_t virtualButton, int32_t keyCode);  // DirectInput scan code
bool TestPad(int32_t pad, int32_t kind, int32_t virtualButton);
bool IsKeyDown(int32_t keyCode);
// Takes the next keyboard event of this frame: true for a press (code := its scan code), false for
// a release or when none is left.
bool NextKeyEvent(uint32_t* code);
struct JoystickState {
    int32_t x = 0, y = 0;      // stick, -1000..1000
    int32_t pov = -1;          // hat in hundredths of a degree, -1 centred
    uint8_t buttons[16] = {};  // 1 while down
};
bool ReadJoystick(int32_t index, JoystickState* state);  // false when that joystick is not attached
}  // namespace LunaInput

namespace LunaFile {
// Assets are looked up as loose files under directory, then in the zip pack, then beside the program.
bool MountPack(int32_t slot, const char* directory, const char* packFile);
}  // namespace LunaFile

namespace LunaProfile {
// The integer of key in [section] of an ini file; def when the file, section or key is missing.
int32_t ReadInt(const char* section, const char* key, int32_t def, const char* path);
}  // namespace LunaProfile

// Key codes the game names.
constexpr int32_t LUNA_KEY_ESCAPE = 1;
