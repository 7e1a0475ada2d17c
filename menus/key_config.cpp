// The key-configuration pages. A row waits for the next key or button, which it takes; a row that
// held it before gets the old one, so the keys of a page stay distinct. Each assignment is saved to
// KeyMap.ini and applied at once.
#include "menus/key_config.h"

#include <cstdio>

#include "platform/luna.h"
#include "shell/input.h"
#include "shell/resources.h"

int32_t g_keyConfigCursor = 0;
uint8_t g_keyConfigWaiting = 0;
uint8_t g_keyConfigDebounce = 0;

namespace {

// The keyboard page lists right before left, the key map keeps left first.
constexpr int32_t KEYBOARD_ROW_ENTRY[KEYBOARD_ROWS] = {0, 1, 3, 2, 4, 5, 6, 7};
constexpr int32_t KEY_ENTRY_CIRCLE = 4;

constexpr LunaRect HIGHLIGHT_BAR_SRC = {749, 357, 243, 35};
constexpr float PAGE_DEPTH = 32767.0f;
constexpr uint32_t WHITE = 0xFFFFFFFF;

// The entry receives value; the first other entry that held it takes the entry's old one.
template <int N>
void assignWithSwap(uint8_t (&entries)[N], int32_t entry, uint8_t value) {
    for (int32_t i = 0; i < N; ++i) {
        if (i != entry && entries[i] == value) {
            entries[i] = entries[entry];
            break;
        }
    }
    entries[entry] = value;
    writeKeyMap();
    applyKeyMap(0);
}

void logPageState() {
    std::printf("%s\n", g_keyConfigWaiting ? "setting" : "free");
    std::fflush(stdout);
}

void playFocus() { LunaSound::PlayOnce(g_seMenuFocus, 0); }

void queueNumber(uint32_t value, int32_t x, int32_t y) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    LunaFontSprite2D::QueueText(g_fontSpriteTable[0], text, x, y, PAGE_DEPTH, WHITE);
}

void queueHighlightBar(int32_t x, int32_t y) {
    LunaSprite::QueueQuad(spriteOf(SPRITE_TITLE), LunaRect{float(x), float(y), 243, 35}, PAGE_DEPTH, WHITE,
                          HIGHLIGHT_BAR_SRC);
}

}  // namespace

bool updateKeyboardConfig() {
    logPageState();
    if (g_keyConfigWaiting) {
        uint32_t code = 0;
        // Only one event a frame is looked at; the debounce keeps the key that started the wait
        // (or a key of its first frame) from being taken.
        bool pressed = LunaInput::NextKeyEvent(&code);
        if (pressed && code <= 0xFF && g_keyConfigDebounce == 0) {
            assignWithSwap(g_keyCodes, KEYBOARD_ROW_ENTRY[g_keyConfigCursor], uint8_t(code));
            g_keyConfigWaiting = 0;
            g_keyConfigDebounce = 1;
            return false;
        }
        g_keyConfigDebounce = 0;
        return false;
    }

    const ButtonBits pressed = g_inputPressed;
    if (pressed & BUTTON_UP) {
        g_keyConfigCursor = g_keyConfigCursor == 0 ? KEYBOARD_ROWS : g_keyConfigCursor - 1;
    } else if (pressed & BUTTON_DOWN) {
        g_keyConfigCursor = (g_keyConfigCursor + 1) % (KEYBOARD_ROWS + 1);
    } else if ((pressed & BUTTON_SQUARE) && g_keyConfigDebounce == 0 && g_keyConfigCursor < KEYBOARD_ROWS) {
        playFocus();
        g_keyConfigWaiting = 1;
        g_keyConfigDebounce = 1;
        return false;
    }
    if ((g_inputHeld & BUTTON_SQUARE) && g_keyConfigCursor == KEYBOARD_ROWS) return true;
    // While the CIRCLE key stays down the flag flips every frame, so a wait can start only in every
    // other frame.
    if (LunaInput::IsKeyDown(g_keyCodes[KEY_ENTRY_CIRCLE])) {
        g_keyConfigDebounce = g_keyConfigDebounce ? 0 : 1;
    } else {
        g_keyConfigDebounce = 0;
    }
    return false;
}

bool updatePadConfig() {
    logPageState();
    if (g_keyConfigWaiting) {
        LunaInput::JoystickState joystick;
        if (!LunaInput::ReadJoystick(0, &joystick)) {
            g_keyConfigWaiting = 0;
            return false;
        }
        int32_t button = -1;
        for (int32_t i = 0; i < 16; ++i) {
            if (joystick.buttons[i]) {
                button = i;
                break;
            }
        }
        if (button < 0) {
            g_keyConfigDebounce = 0;
            return false;
        }
        // A button is taken only after a frame with none down, so the one that started the wait
        // is not taken while it is held.
        if (g_keyConfigDebounce) return false;
        assignWithSwap(g_padButtons, g_keyConfigCursor, uint8_t(button));
        g_keyConfigWaiting = 0;
        g_keyConfigDebounce = 1;
        return false;
    }

    const ButtonBits pressed = g_inputPressed;
    const uint8_t debounce = g_keyConfigDebounce;
    if (pressed & BUTTON_UP) {
        g_keyConfigCursor = g_keyConfigCursor == 0 ? PAD_ROWS : g_keyConfigCursor - 1;
    } else if (pressed & BUTTON_DOWN) {
        g_keyConfigCursor = (g_keyConfigCursor + 1) % (PAD_ROWS + 1);
    } else if ((pressed & BUTTON_SQUARE) && debounce == 0 && g_keyConfigCursor < PAD_ROWS) {
        playFocus();
        g_keyConfigWaiting = 1;
        g_keyConfigDebounce = 1;
        return false;
    }
    if ((g_inputHeld & BUTTON_SQUARE) && debounce == 0 && g_keyConfigCursor == PAD_ROWS) return true;
    if (pressed & BUTTON_SQUARE) {
        g_keyConfigDebounce = debounce == 0 ? 1 : 0;
    } else {
        g_keyConfigDebounce = 0;
    }
    return false;
}

void drawKeyboardConfig() {
    for (int32_t row = 0; row < KEYBOARD_ROWS; ++row) {
        queueNumber(g_keyCodes[KEYBOARD_ROW_ENTRY[row]], 330, 95 + 37 * row);
    }
    if (g_keyConfigCursor < KEYBOARD_ROWS) {
        queueHighlightBar(g_keyConfigWaiting ? 85 : 25, 87 + 37 * g_keyConfigCursor);
    } else {
        queueHighlightBar(25, 410);
    }
}

void drawPadConfig() {
    for (int32_t row = 0; row < PAD_ROWS; ++row) queueNumber(g_padButtons[row], 320, 246 + 36 * row);
    if (g_keyConfigCursor < PAD_ROWS) {
        queueHighlightBar(g_keyConfigWaiting ? 87 : 27, 234 + 36 * g_keyConfigCursor);
    } else {
        queueHighlightBar(30, 417);
    }
}
