// The side panel of the play screen and the pause menu's drawing.
#pragma once

struct PlayState;

void drawPlayHud(PlayState* state);
void drawPauseMenu(PlayState* state);
