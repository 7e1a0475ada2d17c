// The two key-configuration pages of the title's options: keyboard keys and pad buttons, each
// reassigned by pressing SQUARE on a row and then the new key or button.
#pragma once

#include <cstdint>

constexpr int32_t KEYBOARD_ROWS = 8;  // row 8 is back
constexpr int32_t PAD_ROWS = 4;       // row 4 is back

extern int32_t g_keyConfigCursor;
extern uint8_t g_keyConfigWaiting;
extern uint8_t g_keyConfigDebounce;

// One frame of a page; true when the player left it.
bool updateKeyboardConfig();
bool updatePadConfig();
void drawKeyboardConfig();
void drawPadConfig();
