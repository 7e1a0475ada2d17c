// Placeholder until the HUD is drawn.
#include "play/play_hud.h"

void drawPlayHud(PlayState*) {}
void drawPauseMenu(PlayState*) {}
