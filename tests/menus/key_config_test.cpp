// The key-configuration pages through the real frame loop: the swap rule of each page, waits that
// ignore the input that started them, and leaving with SQUARE held on back.
#include "menus/key_config.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "menus/title.h"
#include "shell/input.h"
#include "tests/menus/menu_driver.h"
#include "tests/support/captured_stdout.h"
#include "tests/support/scratch_directory.h"

using namespace menutest;

namespace {

// Each test scripts a run of input frames, with checks attached to single frames, and then plays
// it through the game with script.run. toPage brings the script to one of the two configuration
// pages; from there SQUARE starts a wait and a key or button ends it. The checks read the game's
// globals, chiefly g_keyConfigWaiting, g_keyCodes and g_padButtons, and the KeyMap.ini that an
// assignment writes to the scratch directory.
constexpr int32_t KEY_V = 47;  // SQUARE under the default map
// In the order UP, DOWN, LEFT, RIGHT, CIRCLE, TRIANGLE, SQUARE, R1. The page's rows differ in one
// place: row 2 is RIGHT and row 3 is LEFT, so row 2 changes slot 3 here.
constexpr std::array<uint8_t, 8> DEFAULT_KEYS = {200, 208, 203, 205, 45, 44, 47, 31};
// In the order CIRCLE, TRIANGLE, SQUARE, R1, the same as the rows of the pad page.
constexpr std::array<uint8_t, 4> DEFAULT_BUTTONS = {1, 0, 3, 7};

LunaTesting::RawInput joystick(std::vector<int32_t> buttons = {}) {
    LunaTesting::RawInput input;
    input.joystickAttached = true;
    input.joyButtonsDown = std::move(buttons);
    return input;
}

// Copies the global array, so whole maps can be compared with == in one expectation.
std::array<uint8_t, 8> keyCodes() { return std::to_array(g_keyCodes); }
std::array<uint8_t, 4> padButtons() { return std::to_array(g_padButtons); }

class KeyConfigPages : public ::testing::Test {
protected:
    void SetUp() override { layOutMenuGame(dir.path()); }
    // The marker text tells a file that was never written from one that is empty.
    std::string keyMapFile() {
        const std::string path = dir.path() + "/KeyMap.ini";
        return fileExists(path) ? readFile(path) : "<missing>";
    }
    // Into the options, then onto the page of optionsItem, with the cursor on row.
    static Script& toPage(Script& script, int32_t item, int32_t row, LunaTesting::RawInput idle = {}) {
        script.skipIntro().toOptions();
        // The pad page needs no move, while the keyboard page is one press of DOWN away. The empty
        // frame releases the button, so that the next press counts as new.
        if (item == OPTION_KEYBOARD_PAGE) script.frame(keys(BUTTON_DOWN)).frame();
        script.frame(keys(BUTTON_CIRCLE)).frame(idle);
        // The cursor is set directly instead of being walked down. The row is captured by value
        // because the step runs in script.run, after this function has returned.
        return script.then([=] { g_keyConfigCursor = row; });
    }

    cScratchDirectory dir;
};

TEST_F(KeyConfigPages, KeyboardRowTakesTheKeyAndItsHolderTheOldOne) {
    struct Case {
        int32_t row;
        int32_t key;
        std::array<uint8_t, 8> expected;  // UP, DOWN, LEFT, RIGHT, CIRCLE, TRIANGLE, SQUARE, R1
    } cases[] = {
        {0, 208, {208, 200, 203, 205, 45, 44, 47, 31}},  // DOWN's key: DOWN gets the old UP
        {0, 200, DEFAULT_KEYS},                          // its own key: nothing changes
        {2, 30, {200, 208, 203, 30, 45, 44, 47, 31}},    // the RIGHT row, a free key
        {3, 205, {200, 208, 205, 203, 45, 44, 47, 31}},  // the LEFT row takes RIGHT's key
    };
    for (const Case& c : cases) {
        // The cases share one scratch directory, so without this the map written by one case would
        // still be there for the next.
        std::remove((dir.path() + "/KeyMap.ini").c_str());
        Script script;
        // The empty frame between SQUARE and the key is needed: a wait ignores a key that goes
        // down in its first frame.
        toPage(script, OPTION_KEYBOARD_PAGE, c.row)
            .frame(keys(BUTTON_SQUARE), [] { EXPECT_EQ(g_keyConfigWaiting, 1); })
            .frame()
            .frame(withKey({}, c.key), [&] {
                EXPECT_EQ(g_keyConfigWaiting, 0);
                EXPECT_EQ(keyCodes(), c.expected) << "row " << c.row << " key " << c.key;
                EXPECT_EQ(padButtons(), DEFAULT_BUTTONS);
                const std::string file = keyMapFile();
                // Holds for the case that assigns a row its own key too: the map stays the same,
                // yet the file, removed beforehand, is there again.
                EXPECT_EQ(file.substr(0, 11), "[PLAYER1]\r\n") << "every assignment writes the map";
                EXPECT_NE(file.find("KEY_UP=" + std::to_string(c.expected[0]) + "\r\n"), std::string::npos);
            });
        script.run(dir.path());
    }
}

TEST_F(KeyConfigPages, PadRowTakesTheButtonAndItsHolderTheOldOne) {
    struct Case {
        int32_t row;
        int32_t button;
        std::array<uint8_t, 4> expected;  // CIRCLE, TRIANGLE, SQUARE, R1
    } cases[] = {
        {0, 0, {0, 1, 3, 7}},  // TRIANGLE's button: TRIANGLE gets the old CIRCLE
        {3, 9, {1, 0, 3, 9}},
        {2, 3, DEFAULT_BUTTONS},
    };
    for (const Case& c : cases) {
        std::remove((dir.path() + "/KeyMap.ini").c_str());
        Script script;
        // The joystick stays attached in each of these frames, since a wait without one ends at
        // once. SQUARE comes from the keyboard, so no joystick button is down when the wait
        // begins.
        toPage(script, OPTION_PAD_PAGE, c.row, joystick())
            .frame(withKey(joystick(), KEY_V), [] { EXPECT_EQ(g_keyConfigWaiting, 1); })
            .frame(joystick())
            .frame(joystick({c.button}), [&] {
                EXPECT_EQ(g_keyConfigWaiting, 0);
                EXPECT_EQ(padButtons(), c.expected) << "row " << c.row << " button " << c.button;
                EXPECT_EQ(keyCodes(), DEFAULT_KEYS);
                // The leading line break ties the match to the start of a line, so a longer name
                // that ends in R1 does not count.
                EXPECT_NE(keyMapFile().find("\nR1=" + std::to_string(c.expected[3]) + "\r\n"),
                          std::string::npos);
            });
        script.run(dir.path());
    }
}

// Key 30 goes down in the first frame of the wait and is passed over, stays down and is passed
// over again, and is taken only once it has been released and pressed anew.
TEST_F(KeyConfigPages, KeyboardWaitIgnoresAKeyInItsFirstFrame) {
    cCapturedStdout out;
    Script script;
    toPage(script, OPTION_KEYBOARD_PAGE, 1)
        .frame(keys(BUTTON_SQUARE))
        .frame(withKey({}, 30),
               [] {
                   EXPECT_EQ(g_keyConfigWaiting, 1);
                   EXPECT_EQ(g_keyCodes[1], 208);
               })
        .frame(withKey({}, 30), [] { EXPECT_EQ(g_keyConfigWaiting, 1) << "a held key is no new press"; })
        .frame()
        .frame(withKey({}, 30), [] {
            EXPECT_EQ(g_keyConfigWaiting, 0);
            EXPECT_EQ(g_keyCodes[1], 30);
        });
    script.run(dir.path());
    const std::string text = out.text();
    int32_t waitingFrames = 0;
    for (size_t at = text.find("setting\n"); at != std::string::npos; at = text.find("setting\n", at + 1)) {
        ++waitingFrames;
    }
    // The game prints one such line for each frame of the wait; four are expected from the five
    // frames scripted after toPage.
    EXPECT_EQ(waitingFrames, 4);
    EXPECT_NE(text.find("free\n"), std::string::npos);
}

TEST_F(KeyConfigPages, PadWaitTakesAButtonOnlyAfterAFrameWithNoneDown) {
    // The wait is started with the joystick's own SQUARE button, which is still held.
    Script script;
    // Button 3 is SQUARE in the default pad map. While it is held, even a fresh press of 5 is
    // ignored; after one frame with nothing down, 5 replaces CIRCLE's 1.
    toPage(script, OPTION_PAD_PAGE, 0, joystick())
        .frame(joystick({3}), [] { EXPECT_EQ(g_keyConfigWaiting, 1); })
        .frames(3, joystick({3}))
        .frame(joystick({3, 5}),
               [] {
                   EXPECT_EQ(g_keyConfigWaiting, 1);
                   EXPECT_EQ(g_padButtons[0], 1);
               })
        .frame(joystick())
        .frame(joystick({5}), [] {
            EXPECT_EQ(g_keyConfigWaiting, 0);
            EXPECT_EQ(g_padButtons[0], 5);
        });
    script.run(dir.path());
}

TEST_F(KeyConfigPages, PadWaitWithoutJoystickEndsWithoutChange) {
    Script script;
    toPage(script, OPTION_PAD_PAGE, 1).frame(keys(BUTTON_SQUARE)).frame({}, [&] {
        EXPECT_EQ(g_keyConfigWaiting, 0);
        EXPECT_EQ(padButtons(), DEFAULT_BUTTONS);
        // An ended wait must not write the map either; the directory is new for each test, so the
        // file can only be missing if nothing wrote it.
        EXPECT_EQ(keyMapFile(), "<missing>");
    });
    script.run(dir.path());
}

TEST_F(KeyConfigPages, SquareHeldOnBackLeavesThePage) {
    struct Case {
        int32_t item;
        int32_t backRow;
        int32_t leftInFrame;  // of the hold
    } cases[] = {{OPTION_KEYBOARD_PAGE, KEYBOARD_ROWS, 2}, {OPTION_PAD_PAGE, PAD_ROWS, 3}};
    for (const Case& c : cases) {
        int32_t leftIn = 0, held = 0;
        Script script;
        toPage(script, c.item, c.backRow);
        for (int32_t i = 0; i < 4; ++i) {
            script.frame(keys(BUTTON_SQUARE), [&] {
                ++held;
                // Only the first frame that shows the options is kept, although the button stays
                // down for all four.
                if (leftIn == 0 && g_titleState.subState == TITLE_OPTIONS) leftIn = held;
            });
        }
        script.run(dir.path());
        EXPECT_EQ(leftIn, c.leftInFrame) << "options item " << c.item;
        // Read after the whole hold, so the frames in which SQUARE is still down on the options
        // must not have changed the item.
        EXPECT_EQ(g_titleState.optionsItem, c.item) << "the options open on the item that opened the page";
    }
}

TEST_F(KeyConfigPages, CursorWrapsOverTheRowsAndBack) {
    struct Case {
        int32_t item;
        int32_t from;
        ButtonBits press;
        int32_t to;
    } cases[] = {
        {OPTION_KEYBOARD_PAGE, 0, BUTTON_UP, 8},
        {OPTION_KEYBOARD_PAGE, 8, BUTTON_DOWN, 0},
        {OPTION_PAD_PAGE, 0, BUTTON_UP, 4},
        {OPTION_PAD_PAGE, 4, BUTTON_DOWN, 0},
    };
    for (const Case& c : cases) {
        Script script;
        toPage(script, c.item, c.from).frame(keys(c.press), [&] { EXPECT_EQ(g_keyConfigCursor, c.to); });
        script.run(dir.path());
    }
}

}  // namespace
