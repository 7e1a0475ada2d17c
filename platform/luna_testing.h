// What tests need from the platform and the game never calls: scripted raw input per frame, the
// quads, texts and sound calls of the last frame, and frames stepped without pacing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/luna.h"

namespace LunaTesting {

// Selects SDL's dummy video and audio drivers and the software renderer, turns pacing off. Call
// before lunaRunProgram or Boot.
void UseHeadless();

// The directory the program entry makes current before gameInit (default: the program's own).
void SetProgramDirectory(const std::string& directory);

// Boots the platform without running the game's callbacks: what StartApplication does, so that
// textures, sprites, fonts, sounds and input work in object and scene tests. Shutdown undoes it;
// both may run many times in one process.
bool Boot();
void Shutdown();
// A number of this start of the platform, 0 while it is down: handles made under another number
// are gone, so a fixture that keeps handles across tests checks it before it uses them again.
uint32_t BootId();

// The raw state of keyboard and joystick 0 for one frame.
struct RawInput {
    std::vector<int32_t> keysDown;        // DirectInput scan codes
    std::vector<int32_t> joyButtonsDown;  // raw joystick button indices
    bool joystickAttached = false;
    int32_t joyX = 0, joyY = 0;  // stick, -1000..1000
    int32_t joyPov = -1;
};

// Replaces the real devices: from now on each frame's input is taken from here. SetInput holds
// its state until changed or until Shutdown. Key events are the keys that went down or up since
// the previous sample.
void SetInput(const RawInput& input);
// Samples the current raw input into the virtual pads as Luna::NextFrame does at a frame's start,
// for tests that step the game's functions without the frame loop.
void SampleInput();

// Called inside every Luna::NextFrame after the previous frame was presented and before the next
// frame's input is sampled, with the number of frames run so far. Returning false ends the loop
// (NextFrame returns false). Cleared by Shutdown.
void SetFrameHook(std::function<bool(int32_t framesRun)> hook);

struct DrawnQuad {
    LunaSpriteHandle sprite = nullptr;
    std::string textureFile;  // the file the sprite's texture came from, empty without texture
    LunaRect src, dst;
    float depth = 0;
    uint32_t colour = 0;
    bool rotated = false;
    uint32_t angle = 0;
    int32_t centreX = 0, centreY = 0;
};
struct DrawnText {
    LunaFontSpriteHandle font = nullptr;
    std::string text;  // the code page 932 bytes as queued
    int32_t x = 0, y = 0;
    float depth = 0;
    uint32_t colour = 0;
};
// What the last presented frame drew, in the order drawn (back to front after depth sorting). The
// glyphs of texts are among the quads with sprite nullptr and their glyph page as textureFile.
const std::vector<DrawnQuad>& LastFrameQuads();
const std::vector<DrawnText>& LastFrameTexts();
// Whole frames presented since Boot.
int32_t FramesPresented();

enum class SoundCallKind { Create, PlayOnce, PlayLooped, Stop, Volume, Release };
struct SoundCall {
    SoundCallKind kind;
    LunaSoundHandle handle;  // for Create: the handle returned (-1 on failure)
    std::string file;        // for Create
    float volume = 0;        // for Volume
};
// Every sound call since the last ClearSoundCalls, also those with handle -1.
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();
// The file a live handle was created from, empty when none.
std::string SoundFile(LunaSoundHandle handle);

// The title the window shows now (with frame statistics once they appear).
std::string WindowTitle();

}  // namespace LunaTesting
