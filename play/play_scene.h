// The play scene: its resources, the start and restart of a stage, and the play frame.
#pragma once

struct PlayState;

void loadPlayResources();
void startStage(PlayState* state, const char* path);
void restartStage(PlayState* state);
void freeStageObjects();
void updatePlay();
