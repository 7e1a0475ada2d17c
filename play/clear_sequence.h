// The clear sequence, run by the play frame in every frame in which no star is left: the result
// panel, the confirm that records the clear, and the next-world screen when the clear opens one.
#pragma once

#include <cstdint>

// True when this frame's confirm ended the clear: recorded it, or left the next-world screen.
bool runClearSequence();

// Clock values of PlayState::resultCounter.
constexpr int32_t RESULT_COUNT_LIMIT = 300;   // the result phase stops counting here
constexpr int32_t RESULT_EARLY_PRESS = 70;    // a press before 90 goes back to this
constexpr int32_t RESULT_FIRST_CONFIRM = 90;  // confirms count from above this
constexpr int32_t RESULT_RECORD_BOUND = 302;  // and below this
constexpr int32_t NEXT_WORLD_START = 1058;
constexpr int32_t NEXT_WORLD_LEAVE = 1060;  // a press leaves above this
constexpr int32_t NEXT_WORLD_EARLY_PRESS = 1062;

// The picture shown when the clear opens the world after `world` (1..10).
const char* nextWorldPicture(int32_t world);

// The next-world screen shows: the clear behind it is recorded, and its attempt has ended.
bool nextWorldScreenShows();

// Puts the next-world picture away: clears the flags, releases the picture and recounts the open
// worlds. Nothing when it does not show.
void dropNextWorldScreen();

// Leaves the next-world screen for the stage select, as its own confirm does; for the pause menu's
// way out while the screen shows.
void leaveNextWorldScreen();
