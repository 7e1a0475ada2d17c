// The scene functions the frame loop calls.
#pragma once

void initTitle();
void updateTitle();
void initStageSelect();
void updateStageSelect();
