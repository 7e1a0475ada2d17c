// One reset of the game's global state for every test that touches it: the state as it stands at
// program start, with the slot tables sized as gameInit leaves them.
#pragma once

void resetGameState();
