// The input words of every frame, made from the platform's virtual pad 0, and the key map that
// decides which keys and joystick buttons drive it, kept in KeyMap.ini.
#include "shell/input.h"

#include <unistd.h>

#include <string>

#include "platform/luna.h"
#include "shell/text_file.h"

// Turns the state of virtual pad 0 into one bit word per frame and derives the free, pressed, held
// and released words by comparing it with the word of the frame before. The key map lives in two
// byte arrays that loadKeyMap fills from the file, applyKeyMap hands to the platform and
// writeKeyMap saves. One table of names, array slots and defaults serves both reading and writing,
// so the two cannot drift apart.
ButtonBits g_inputPrevious = 0;
ButtonBits g_inputCurrent = 0;
ButtonBits g_inputFree = 0;
ButtonBits g_inputPressed = 0;
ButtonBits g_inputHeld = 0;
ButtonBits g_inputReleased = 0;

uint8_t g_keyCodes[8];
uint8_t g_padButtons[4];

namespace {

struct ButtonRow {
    ButtonBits bit;
    int32_t padButton;
};
// Right is 0x4 and left 0x8, the other way round from the pad's numbering.
constexpr ButtonRow BUTTON_ROWS[] = {
    {BUTTON_UP, PAD_UP},
    {BUTTON_DOWN, PAD_DOWN},
    {BUTTON_RIGHT, PAD_RIGHT},
    {BUTTON_LEFT, PAD_LEFT},
    {BUTTON_TRIANGLE, PAD_TRIANGLE},
    {BUTTON_CIRCLE, PAD_CIRCLE},
    {BUTTON_SQUARE, PAD_SQUARE},
    {BUTTON_R1, PAD_R1},
};

struct KeyMapEntry {
    const char* name;
    // Points into g_padButtons or g_keyCodes, whose index order differs from the file's line
    // order.
    uint8_t* entry;
    int32_t defaultValue;
};
// In the order of the file's lines.
const KeyMapEntry KEY_MAP_ENTRIES[] = {
    {"CIRCLE", &g_padButtons[0], 1},      {"SQUARE", &g_padButtons[2], 3},
    {"TRIANGLE", &g_padButtons[1], 0},    {"R1", &g_padButtons[3], 7},
    {"KEY_UP", &g_keyCodes[0], 200},      {"KEY_DOWN", &g_keyCodes[1], 208},
    {"KEY_RIGHT", &g_keyCodes[3], 205},   {"KEY_LEFT", &g_keyCodes[2], 203},
    {"KEY_CIRCLE", &g_keyCodes[4], 45},   {"KEY_SQUARE", &g_keyCodes[6], 47},
    {"KEY_TRIANGLE", &g_keyCodes[5], 44}, {"KEY_R1", &g_keyCodes[7], 31},
};

const char* const KEY_MAP_FILE = "KeyMap.ini";
const char* const KEY_MAP_SECTION = "PLAYER1";

// KeyMap.ini in the current directory, which the platform makes the program's directory.
std::string keyMapPath() {
    char directory[1024];
    // If the directory does not fit the buffer, the bare file name still resolves against the
    // current directory.
    if (getcwd(directory, sizeof directory) == nullptr) return KEY_MAP_FILE;
    return std::string(directory) + "/" + KEY_MAP_FILE;
}

}  // namespace

void updateInput() {
    // Call this once per frame: a second call would move a fresh press into the held word before a
    // scene saw it.
    g_inputPrevious = g_inputCurrent;
    g_inputCurrent = 0;
    for (const ButtonRow& row : BUTTON_ROWS) {
        if (LunaInput::TestPad(0, LunaInput::PAD_PRESSED, row.padButton) ||
            LunaInput::TestPad(0, LunaInput::PAD_HELD, row.padButton)) {
            g_inputCurrent |= row.bit;
        }
    }
    const ButtonBits p = g_inputPrevious;
    const ButtonBits n = g_inputCurrent;
    // Each bit lands in exactly one of the four words. With previous 0x1 and current 0x21, pressed
    // is 0x20, held is 0x1 and released is 0. Bits that belong to no button stay set in the free
    // word.
    g_inputFree = ~p & ~n;
    g_inputPressed = ~p & n;
    g_inputHeld = p & n;
    g_inputReleased = p & ~n;
}

void loadKeyMap() {
    LunaInput::ConfigurePads(1, true, 30, 3);
    const std::string path = keyMapPath();
    for (const KeyMapEntry& e : KEY_MAP_ENTRIES) {
        // Only the low 8 bits are kept below, so 256 becomes 0 and -1 becomes 255.
        const int32_t value = LunaProfile::ReadInt(KEY_MAP_SECTION, e.name, e.defaultValue, path.c_str());
        *e.entry = static_cast<uint8_t>(value & 0xFF);
    }
    applyKeyMap(0);
}

// Reads the arrays as they stand, so call it again after changing them.
void applyKeyMap(int32_t pad) {
    LunaInput::MapPadButton(pad, PAD_TRIANGLE, g_padButtons[1]);
    LunaInput::MapPadButton(pad, PAD_CIRCLE, g_padButtons[0]);
    LunaInput::MapPadButton(pad, PAD_SQUARE, g_padButtons[2]);
    LunaInput::MapPadButton(pad, PAD_R1, g_padButtons[3]);
    LunaInput::MapPadKey(pad, PAD_UP, g_keyCodes[0]);
    LunaInput::MapPadKey(pad, PAD_DOWN, g_keyCodes[1]);
    LunaInput::MapPadKey(pad, PAD_RIGHT, g_keyCodes[3]);
    LunaInput::MapPadKey(pad, PAD_LEFT, g_keyCodes[2]);
    LunaInput::MapPadKey(pad, PAD_CIRCLE, g_keyCodes[4]);
    LunaInput::MapPadKey(pad, PAD_TRIANGLE, g_keyCodes[5]);
    LunaInput::MapPadKey(pad, PAD_SQUARE, g_keyCodes[6]);
    LunaInput::MapPadKey(pad, PAD_R1, g_keyCodes[7]);
}

void writeKeyMap() {
    std::vector<std::string> lines = {std::string("[") + KEY_MAP_SECTION + "]"};
    for (const KeyMapEntry& e : KEY_MAP_ENTRIES)
        lines.push_back(std::string(e.name) + "=" + std::to_string(*e.entry));
    writeTextFileReplacing(keyMapPath(), lines);
}
