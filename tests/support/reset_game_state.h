// One helper puts every global the game keeps back to its program-start value, so that tests do
// not see each other's state.
#pragma once

void resetGameState();
