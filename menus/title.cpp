// The title scene. Until the menus are built it goes straight on to the stage select.
#include "menus/scenes.h"
#include "shell/frame_loop.h"

void initTitle() {}
void updateTitle() { g_scene = SCENE_STAGE_SELECT; }
