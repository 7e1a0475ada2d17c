// The scene switch the frame loop runs on, and the ready flags that make a scene initialise again.
#pragma once

#include <cstdint>

constexpr int32_t SCENE_TITLE = 0;
constexpr int32_t SCENE_STAGE_SELECT = 1;
constexpr int32_t SCENE_PLAY = 2;

extern int32_t g_scene;
extern int32_t g_titleReady;
extern int32_t g_stageSelectReady;
extern int32_t g_playResourcesLoaded;

// One frame of the loop after the clear: input words, then the scene of g_scene. Split out of
// gameMain so that tests can run frames through the real switch.
void runSceneFrame();
