// The input words over frames and the key map of KeyMap.ini, driven through the real platform:
// raw keys and joystick buttons in, the platform's virtual pad, then updateInput.
#include "shell/input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/luna_testing.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace {

using LunaTesting::RawInput;

// Feeds raw keys and joystick states through the booted platform and checks the input words that
// updateInput derives, then the reading and writing of the key map. Each call of step is one
// frame: set the raw input, let the platform sample it, then update the words, in that order.
// Since the words depend on the frame before, the tests step idle frames to get back to a known
// state. loadKeyMap or applyKeyMap comes before the frames that rely on a mapping.
class InputWords : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        LunaTesting::UseHeadless();
        ASSERT_TRUE(LunaTesting::Boot());
    }
    void TearDown() override {
        LunaTesting::Shutdown();
        resetGameState();
    }
    static void step(const RawInput& input) {
        LunaTesting::SetInput(input);
        LunaTesting::SampleInput();
        updateInput();
    }
    // Built before SetUp and removed after TearDown, so the directory outlasts the platform.
    cScratchDirectory scratch_;
};

// The key map tests need the same booted platform.
using KeyMapFile = InputWords;

enum Word { FREE, PRESSED, HELD, RELEASED };

// Counts the words that hold the bit before naming one, so a button lying in two words or in none
// fails here instead of passing as the first match.
Word wordOf(ButtonBits bit) {
    const int32_t in = ((g_inputFree & bit) ? 1 : 0) + ((g_inputPressed & bit) ? 1 : 0) +
                       ((g_inputHeld & bit) ? 1 : 0) + ((g_inputReleased & bit) ? 1 : 0);
    EXPECT_EQ(in, 1) << "a button lies in exactly one word";
    if (g_inputPressed & bit) return PRESSED;
    if (g_inputHeld & bit) return HELD;
    if (g_inputReleased & bit) return RELEASED;
    return FREE;
}

RawInput keys(std::vector<int32_t> down) {
    RawInput input;
    input.keysDown = std::move(down);
    return input;
}

TEST_F(InputWords, WordsFollowAButtonOverFrames) {
    loadKeyMap();
    struct Sequence {
        const char* what;
        std::vector<bool> down;
        std::vector<Word> words;
    };
    const Sequence sequences[] = {
        {"held for three frames", {true, true, true, false, false}, {PRESSED, HELD, HELD, RELEASED, FREE}},
        {"tapped for one frame", {true, false, false}, {PRESSED, RELEASED, FREE}},
        {"tapped twice", {true, false, true, false}, {PRESSED, RELEASED, PRESSED, RELEASED}},
        {"never down", {false, false}, {FREE, FREE}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.what);
        // Two idle frames bring a button to FREE from any state: one that was down is RELEASED
        // after the first and FREE after the second.
        step({});
        step({});
        for (size_t frame = 0; frame < s.down.size(); ++frame) {
            // 45 is the default key code for circle; no KeyMap.ini exists here, so the defaults
            // hold.
            step(s.down[frame] ? keys({45}) : keys({}));
            EXPECT_EQ(wordOf(BUTTON_CIRCLE), s.words[frame]) << "frame " << frame;
        }
    }
}

TEST_F(InputWords, EveryButtonFollowsTheSameRuleFromKeyboardAndJoystick) {
    loadKeyMap();
    RawInput joystick;
    joystick.joystickAttached = true;
    struct Source {
        ButtonBits bit;
        RawInput down;
    };
    // Starts from the attached, idle joystick, so that pressing and letting go change only the
    // button and not the attachment.
    auto button = [&](int32_t index) {
        RawInput in = joystick;
        in.joyButtonsDown = {index};
        return in;
    };
    auto hat = [&](int32_t pov) {
        RawInput in = joystick;
        in.joyPov = pov;
        return in;
    };
    // The hat reports an angle in hundredths of a degree, clockwise from up: 9000 is right and
    // 18000 is down.
    const Source sources[] = {
        {BUTTON_UP, keys({200})},     {BUTTON_DOWN, keys({208})},  {BUTTON_LEFT, keys({203})},
        {BUTTON_RIGHT, keys({205})},  {BUTTON_CIRCLE, keys({45})}, {BUTTON_TRIANGLE, keys({44})},
        {BUTTON_SQUARE, keys({47})},  {BUTTON_R1, keys({31})},     {BUTTON_CIRCLE, button(1)},
        {BUTTON_TRIANGLE, button(0)}, {BUTTON_SQUARE, button(3)},  {BUTTON_R1, button(7)},
        {BUTTON_UP, hat(0)},          {BUTTON_RIGHT, hat(9000)},   {BUTTON_DOWN, hat(18000)},
        {BUTTON_LEFT, hat(27000)},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(testing::Message() << "bit 0x" << std::hex << s.bit);
        step(joystick);
        step(joystick);
        // Idle means that all 32 bits are free, including those without a button.
        EXPECT_EQ(g_inputFree, 0xFFFFFFFFu);
        step(s.down);
        // Compares the whole word, so a source that also sets another button's bit fails.
        EXPECT_EQ(g_inputPressed, s.bit);
        step(s.down);
        EXPECT_EQ(g_inputHeld, s.bit);
        EXPECT_EQ(g_inputPressed, 0u);
        step(joystick);
        EXPECT_EQ(g_inputReleased, s.bit);
    }
}

TEST_F(InputWords, AKeyAndAJoystickButtonOnOneButtonBothKeepItDown) {
    loadKeyMap();
    RawInput key = keys({45});
    RawInput both = key;
    both.joystickAttached = true;
    both.joyButtonsDown = {1};
    RawInput joy = both;
    joy.keysDown.clear();
    // The hold passes from the key to both and then to the joystick alone. Circle must stay HELD
    // throughout, with no second press, and is released only when both are up.
    const std::pair<RawInput, Word> frames[] = {
        {key, PRESSED}, {both, HELD}, {joy, HELD}, {RawInput{}, RELEASED}, {RawInput{}, FREE}};
    step({});
    for (const auto& [input, word] : frames) {
        step(input);
        EXPECT_EQ(wordOf(BUTTON_CIRCLE), word);
    }
}

// Keys are ordered up, down, left, right, circle, triangle, square, R1; the pad table holds the
// last four in the same order.
const uint8_t DEFAULT_KEYS[8] = {200, 208, 203, 205, 45, 44, 47, 31};
const uint8_t DEFAULT_PAD[4] = {1, 0, 3, 7};

TEST_F(KeyMapFile, KeyMapFilesGiveTheirValuesOrTheDefaults) {
    struct KeyMapCase {
        const char* what;
        const char* file;  // nullptr: no file
        uint8_t keys[8];
        uint8_t pad[4];
    };
    // In the third case 300 becomes 300 - 256 = 44, 258 becomes 2 and 511 becomes 255. Lines may
    // end in CR LF or in LF alone.
    const KeyMapCase cases[] = {
        {"no file", nullptr, {200, 208, 203, 205, 45, 44, 47, 31}, {1, 0, 3, 7}},
        {"another section only",
         "[PLAYER2]\r\nKEY_UP=57\r\n",
         {200, 208, 203, 205, 45, 44, 47, 31},
         {1, 0, 3, 7}},
        {"only the low 8 bits count",
         "[PLAYER1]\r\nKEY_TRIANGLE=300\r\nCIRCLE=258\nKEY_R1=511\r\n",
         {200, 208, 203, 205, 45, 44, 47, 255},
         {2, 0, 3, 7}},
        {"missing keys keep their defaults",
         "[PLAYER1]\nKEY_LEFT=30\nR1=9\n",
         {200, 208, 30, 205, 45, 44, 47, 31},
         {1, 0, 3, 9}},
    };
    for (const KeyMapCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("KeyMap.ini");
        if (c.file != nullptr) writeFile("KeyMap.ini", c.file);
        // The tables are not reset between cases, so loadKeyMap itself has to put the defaults
        // back: the R1 key is 255 after the third case and must be 31 after the fourth.
        loadKeyMap();
        EXPECT_EQ(std::memcmp(g_keyCodes, c.keys, 8), 0);
        EXPECT_EQ(std::memcmp(g_padButtons, c.pad, 4), 0);
    }
}

TEST_F(KeyMapFile, KeyMapWrittenThenReadGivesTheSameMap) {
    // 0 and 255 are the ends of a byte and must survive as ordinary values.
    const uint8_t keys[8] = {17, 31, 30, 32, 57, 28, 0, 255};
    const uint8_t pad[4] = {12, 2, 0, 9};
    std::memcpy(g_keyCodes, keys, 8);
    std::memcpy(g_padButtons, pad, 4);
    writeKeyMap();
    // The file lists square before triangle while the tables hold them the other way round, so
    // SQUARE=0 comes from pad[2] and TRIANGLE=2 from pad[1].
    EXPECT_EQ(
        readFile("KeyMap.ini"),
        "[PLAYER1]\r\nCIRCLE=12\r\nSQUARE=0\r\nTRIANGLE=2\r\nR1=9\r\nKEY_UP=17\r\nKEY_DOWN=31\r\n"
        "KEY_RIGHT=32\r\nKEY_LEFT=30\r\nKEY_CIRCLE=57\r\nKEY_SQUARE=0\r\nKEY_TRIANGLE=28\r\nKEY_R1=255\r\n");
    // Overwritten with other values, so that a match afterwards can only come from the file.
    std::memcpy(g_keyCodes, DEFAULT_KEYS, 8);
    std::memcpy(g_padButtons, DEFAULT_PAD, 4);
    loadKeyMap();
    EXPECT_EQ(std::memcmp(g_keyCodes, keys, 8), 0);
    EXPECT_EQ(std::memcmp(g_padButtons, pad, 4), 0);
}

TEST_F(KeyMapFile, AReassignedKeyDrivesItsButtonAndTheOldOneNoLonger) {
    loadKeyMap();
    g_keyCodes[4] = 57;  // circle on the space bar
    g_padButtons[0] = 5;
    // The tables were changed directly and not by loadKeyMap, so the new map is applied before the
    // next frame.
    applyKeyMap(0);
    RawInput oldKeys = keys({45});
    oldKeys.joystickAttached = true;
    oldKeys.joyButtonsDown = {1};
    step({});
    step(oldKeys);
    EXPECT_EQ(g_inputCurrent & BUTTON_CIRCLE, 0u);
    step(keys({57}));
    EXPECT_EQ(g_inputPressed, BUTTON_CIRCLE);
    RawInput newButton;
    newButton.joystickAttached = true;
    newButton.joyButtonsDown = {5};
    // Without this idle frame the joystick button would carry on the key's hold and show as held,
    // not pressed.
    step({});
    step(newButton);
    EXPECT_EQ(g_inputPressed, BUTTON_CIRCLE);
}

}  // namespace
