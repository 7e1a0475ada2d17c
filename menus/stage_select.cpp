// The stage-select scene. Until the menus are built it does nothing.
#include "menus/scenes.h"

void initStageSelect() {}
void updateStageSelect() {}
