// The side panel of the play screen and the pause menu's drawing.
#pragma once

#include <cstdint>

struct PlayState;

void drawPlayHud(PlayState* state);
void drawPauseMenu(PlayState* state);

// The source x of digit d in the side panel's digit rows; 10 is the cell that shows world 10.
inline int32_t hudDigitX(int32_t digit) { return 80 + 15 * digit; }
