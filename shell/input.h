// Input words of the logical buttons, computed once per frame, and the key map of KeyMap.ini.
#pragma once

#include <cstdint>

using ButtonBits = uint32_t;
constexpr ButtonBits BUTTON_UP = 0x1;
constexpr ButtonBits BUTTON_DOWN = 0x2;
constexpr ButtonBits BUTTON_RIGHT = 0x4;
constexpr ButtonBits BUTTON_LEFT = 0x8;
constexpr ButtonBits BUTTON_TRIANGLE = 0x10;
constexpr ButtonBits BUTTON_CIRCLE = 0x20;
constexpr ButtonBits BUTTON_SQUARE = 0x80;
constexpr ButtonBits BUTTON_R1 = 0x200;
constexpr ButtonBits BUTTON_CONFIRM = BUTTON_CIRCLE | BUTTON_SQUARE;

// Virtual pad buttons the logical buttons live on.
constexpr int32_t PAD_UP = 0;
constexpr int32_t PAD_DOWN = 1;
constexpr int32_t PAD_LEFT = 2;
constexpr int32_t PAD_RIGHT = 3;
constexpr int32_t PAD_TRIANGLE = 4;
constexpr int32_t PAD_CIRCLE = 5;
constexpr int32_t PAD_SQUARE = 7;
constexpr int32_t PAD_R1 = 10;

extern ButtonBits g_inputPrevious;
extern ButtonBits g_inputCurrent;
extern ButtonBits g_inputFree;
extern ButtonBits g_inputPressed;
extern ButtonBits g_inputHeld;
extern ButtonBits g_inputReleased;

// Keyboard scan codes: up, down, left, right, circle, triangle, square, R1.
extern uint8_t g_keyCodes[8];
// Joystick buttons: circle, triangle, square, R1.
extern uint8_t g_padButtons[4];

void updateInput();
void loadKeyMap();
void applyKeyMap(int32_t pad);
void writeKeyMap();
