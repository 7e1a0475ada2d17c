// The three callbacks the platform calls: gameInit (settings), gameMain (start-up, the frame loop
// with the scene switch, and the exit sequence) and gameMessageHook.
#include "shell/frame_loop.h"

#include <cstdio>

#include "menus/scenes.h"
#include "platform/luna.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

// Takes the program from its settings through start-up and the frame loop to the release of its
// resources. gameInit must run before gameMain, because it sizes the sprite and font tables that
// start-up loads into. Each frame clears the screen, refreshes the input words and then runs the
// one scene named by g_scene. The title and stage select scenes initialise themselves when their
// ready flag is 0, while the play scene is simply updated.
int32_t g_scene = SCENE_TITLE;
int32_t g_titleReady = 0;
int32_t g_stageSelectReady = 0;
int32_t g_playResourcesLoaded = 0;

namespace {

constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
constexpr int32_t SPRITE_SLOTS = 40;
constexpr uint32_t CLEAR_COLOUR = 0xFF5A5A78;

// Direct3D 9 render states the game sets once.
constexpr uint32_t RS_ZENABLE = 7;
constexpr uint32_t RS_ZWRITEENABLE = 14;
constexpr uint32_t RS_CULLMODE = 22;
constexpr uint32_t CULL_CCW = 3;

void startUp(LunaSurfaceHandle* depthSurface) {
    Luna3D::EnableAlphaTest(true);
    Luna3D::EnableBilinearFilter(true);
    Luna3D::SelectBlendMode(1);
    Luna3D::EnableDepthTest(true);
    *depthSurface = LunaSurface::CreateDepthStencil(SCREEN_WIDTH, SCREEN_HEIGHT, 1);
    // The surface is also handed back through the pointer, because gameMain keeps it until
    // exitSequence releases it.
    Luna3D::SetDepthStencilSurface(*depthSurface);
    Luna3D::SetRenderState(RS_ZENABLE, 1);
    Luna3D::SetRenderState(RS_ZWRITEENABLE, 1);
    Luna3D::SetRenderState(RS_CULLMODE, CULL_CCW);
    loadSaveData();
    loadRankData();
    loadVolume();  // before the common resources, which give the menu sound its volume
    loadTitleData();
    loadCommonResources();
    loadKeyMap();
}

void exitSequence(LunaSurfaceHandle depthSurface) {
    freeStageObjects();
    LunaSurface::Release(depthSurface);
    // Covers slots 0 to 12 whether or not they were loaded, since releaseSprite skips null
    // handles.
    for (int32_t slot = SPRITE_TITLE; slot <= SPRITE_STAGESELECT_ONCHIP; ++slot) releaseSprite(slot);
    LunaSound::Release(g_bgm);
    // Clearing the handle keeps the check in changeMusic from releasing the same sound again.
    g_bgm = LUNA_NO_SOUND;
    for (LunaSoundHandle& se : g_playSe) {
        LunaSound::Release(se);
        se = LUNA_NO_SOUND;
    }
    if (g_fontSpriteTable[0] != nullptr) {
        LunaFontSprite2D::Release(g_fontSpriteTable[0]);
        g_fontSpriteTable[0] = nullptr;
    }
    std::fputs("【releaseFontSprite】\n", stdout);
    std::fflush(stdout);
}

}  // namespace

bool gameInit() {
    Luna::SetTitle("Quillory");
    Luna::SetScreenMode(SCREEN_WIDTH, SCREEN_HEIGHT, true);
    Luna::SetTargetFps(60);
    Luna::ShowFrameStats();
    Luna::KeepCursorVisible();
    Luna::SetLogFileName("system_log", "html");
    LunaFile::MountPack(0, "data", "data.bin");
    Luna::SelectModules(Luna::MODULE_INPUT | Luna::MODULE_SOUND);
    initResourceTables();
    // Has to follow initResourceTables, which assigns 30 slots; in the other order that assign
    // would cut the table back from 40 to 30.
    g_spriteTable.resize(SPRITE_SLOTS);
    return true;
}

void runSceneFrame() {
    updateInput();
    // The scene is chosen once per frame, so a change of g_scene during an update takes effect on
    // the next frame.
    switch (g_scene) {
        case SCENE_TITLE:
            if (g_titleReady == 0) {
                initTitle();
                g_titleReady = 1;
            }
            updateTitle();
            break;
        case SCENE_STAGE_SELECT:
            if (g_stageSelectReady == 0) {
                initStageSelect();
                g_stageSelectReady = 1;
            }
            updateStageSelect();
            break;
        case SCENE_PLAY:
            updatePlay();
            break;
        default:  // no scene: the cleared frame is shown
            break;
    }
}

void gameMain(int32_t, char**) {
    // Nothing has been loaded at this point, so a failed start skips exitSequence too.
    if (!Luna::StartApplication()) return;
    LunaSurfaceHandle depthSurface = nullptr;
    startUp(&depthSurface);
    while (Luna::NextFrame(false)) {
        Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, CLEAR_COLOUR, 1.0f, 0, nullptr);
        runSceneFrame();
        Luna3D::PresentFrame(nullptr);
    }
    exitSequence(depthSurface);
}

bool gameMessageHook(uint32_t, uint32_t, int32_t) { return true; }
