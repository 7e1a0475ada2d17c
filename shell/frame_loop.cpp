// Temporary entry callbacks so that the program and the tests link until the game's shell lands;
// the shell replaces this file whole.
#include "shell/frame_loop.h"

#include "platform/luna.h"

int32_t g_scene = SCENE_TITLE;
int32_t g_titleReady = 0;
int32_t g_stageSelectReady = 0;
int32_t g_playResourcesLoaded = 0;

void runSceneFrame() {}

bool gameInit() {
    Luna::SetTitle("Quillory");
    Luna::SetScreenMode(640, 480, true);
    Luna::SetTargetFps(60);
    Luna::ShowFrameStats();
    Luna::KeepCursorVisible();
    Luna::SetLogFileName("system_log", "html");
    LunaFile::MountPack(0, "data", "data.bin");
    Luna::SelectModules(Luna::MODULE_INPUT | Luna::MODULE_SOUND);
    return true;
}

void gameMain(int32_t, char**) {
    if (!Luna::StartApplication()) return;
    while (Luna::NextFrame(false)) {
        Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, 0xFF5A5A78, 1.0f, 0, nullptr);
        runSceneFrame();
        Luna3D::PresentFrame();
    }
}

bool gameMessageHook(uint32_t, uint32_t, int32_t) { return true; }
