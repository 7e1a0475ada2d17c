// The scene functions the frame loop calls, and the drawing each scene's frame calls.
#pragma once

struct StageSelectState;

void initTitle();
void updateTitle();
void drawTitle();
void initStageSelect();
void updateStageSelect();
void drawStageSelect(StageSelectState* state);
