// One reset of the game's global state for every test that touches it: the state as it stands at
// program start, with the slot tables sized as gameInit leaves them.
#pragma once

void resetGameState();

// What outlives resetGameState because the game keeps it for the whole run (the stage effects,
// made once with the play resources), freed when the test program ends.
void releaseGameStateAtExit();
