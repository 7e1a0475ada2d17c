// The title's own state: the intro's slide-in, the main menu, the records viewer and the options.
// The key-configuration pages are states of this scene too.
#pragma once

#include <cstdint>

constexpr int32_t TITLE_MAIN_MENU = 0;
constexpr int32_t TITLE_RECORDS = 1;
constexpr int32_t TITLE_OPTIONS = 2;
constexpr int32_t TITLE_PAD_CONFIG = 3;
constexpr int32_t TITLE_KEYBOARD_CONFIG = 4;

// Main-menu items.
constexpr int32_t MENU_START = 0;
constexpr int32_t MENU_RECORDS = 1;
constexpr int32_t MENU_OPTIONS = 2;
constexpr int32_t MENU_QUIT = 3;

// Options items.
constexpr int32_t OPTION_PAD_PAGE = 0;
constexpr int32_t OPTION_KEYBOARD_PAGE = 1;
constexpr int32_t OPTION_MUSIC_VOLUME = 2;
constexpr int32_t OPTION_EFFECT_VOLUME = 3;
constexpr int32_t OPTION_BACK = 4;

// The menu takes input from this frame of the intro on; a confirm earlier jumps close to it.
constexpr int32_t TITLE_MENU_INPUT_FRAME = 200;

struct TitleState {
    uint32_t cursorAngle = 0;
    int32_t recordsWorld = 1;
    int32_t recordsWorldCount = 0;
    int32_t subState = TITLE_MAIN_MENU;
    int32_t panelX = 0;
    int32_t logoX = 0;
    int32_t frame = 0;
    int32_t menuX = 0;
    int32_t menuItem = MENU_START;
    int32_t optionsItem = OPTION_PAD_PAGE;
};

extern TitleState g_titleState;

// Back to the start of the intro on the main menu; the options keep the item last used.
void resetTitle();
