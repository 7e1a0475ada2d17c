// The play scene. Until stage play is built it draws nothing and keeps no stage.
#include "play/play_scene.h"

#include "play/object_base.h"

void loadPlayResources() {}
void startStage(PlayState*, const char*) {}
void restartStage(PlayState*) {}
void freeStageObjects() { deleteAllObjects(); }
void updatePlay() {}
