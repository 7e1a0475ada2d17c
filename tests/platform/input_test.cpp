// Input sampled over frames into the virtual pad: edges, keyboard and joystick on one button,
// stick and hat as directions, key events and the joystick read.
#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using Input = PlatformTest;

// A virtual button number, while KEY_X is a keyboard code; the Map calls join the two. Virtual
// buttons 0 to 3 are the directions, so 5 doesn't collide with them.
constexpr int32_t CIRCLE = 5;
constexpr int32_t KEY_X = 45;

// The three states exclude each other in the steps below: the frame of the press is not yet held,
// and the frame of the release is no longer held.
struct Edges {
    bool pressed, held, released;
};

// Each call counts as one frame. SetInput only supplies the raw state; SampleInput takes it in,
// and the edges come from comparing it with the sample before, so the order of calls matters.
Edges sample(const LunaTesting::RawInput& raw) {
    LunaTesting::SetInput(raw);
    LunaTesting::SampleInput();
    return {LunaInput::TestPad(0, LunaInput::PAD_PRESSED, CIRCLE),
            LunaInput::TestPad(0, LunaInput::PAD_HELD, CIRCLE),
            LunaInput::TestPad(0, LunaInput::PAD_RELEASED, CIRCLE)};
}

// Keys alone, with no joystick connected, the stick at rest and the hat centred at -1.
LunaTesting::RawInput keys(std::vector<int32_t> down) { return {std::move(down), {}, false, 0, 0, -1}; }
// A connected joystick at rest, with keys as an option so that both sources can be down in one
// frame.
LunaTesting::RawInput joy(std::vector<int32_t> buttons, std::vector<int32_t> keysDown = {}) {
    return {std::move(keysDown), std::move(buttons), true, 0, 0, -1};
}

void configure() {
    LunaInput::ConfigurePads(1, true, 30, 3);
    LunaInput::MapPadKey(0, CIRCLE, KEY_X);
    LunaInput::MapPadButton(0, CIRCLE, 1);
}

TEST_F(Input, ButtonIsPressedOnceThenHeldThenReleased) {
    configure();
    struct Step {
        LunaTesting::RawInput raw;
        Edges want;
    };
    // The steps are one running sequence, not separate cases: each result depends on the step
    // before, so inserting or moving one changes what its neighbours must expect.
    const std::vector<Step> steps = {
        {keys({}), {false, false, false}},
        {keys({KEY_X}), {true, false, false}},
        {keys({KEY_X}), {false, true, false}},
        {keys({KEY_X}), {false, true, false}},
        {keys({}), {false, false, true}},
        {keys({}), {false, false, false}},
        // Key and joystick button on one virtual button: either keeps it down.
        {keys({KEY_X}), {true, false, false}},
        {joy({1}, {KEY_X}), {false, true, false}},
        {joy({1}), {false, true, false}},
        {joy({}), {false, false, true}},
        {joy({1}), {true, false, false}},
        {joy({0, 2}), {false, false, true}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Edges got = sample(steps[i].raw);
        // The frame number in the message is the index into steps, which finds the failing row.
        EXPECT_EQ(got.pressed, steps[i].want.pressed) << "frame " << i;
        EXPECT_EQ(got.held, steps[i].want.held) << "frame " << i;
        EXPECT_EQ(got.released, steps[i].want.released) << "frame " << i;
    }
}

TEST_F(Input, NextFrameSamplesAndMappingsReplaceEachOther) {
    configure();
    // Mapping a second key to the same button replaces the first one; it doesn't add to it.
    LunaInput::MapPadKey(0, CIRCLE, 44);  // Z now, X no longer
    LunaTesting::SetInput(keys({KEY_X}));
    // NextFrame samples the input itself, so SampleInput must not be called here as well: a second
    // sample would turn pressed into held.
    ASSERT_TRUE(Luna::NextFrame());
    EXPECT_FALSE(LunaInput::TestPad(0, LunaInput::PAD_PRESSED, CIRCLE));
    // The raw key state ignores the mapping, so X reads as down although it no longer presses the
    // button.
    EXPECT_TRUE(LunaInput::IsKeyDown(KEY_X));
    LunaTesting::SetInput(keys({44}));
    ASSERT_TRUE(Luna::NextFrame());
    EXPECT_TRUE(LunaInput::TestPad(0, LunaInput::PAD_PRESSED, CIRCLE));
    EXPECT_FALSE(LunaInput::IsKeyDown(KEY_X));
    // A pad and a button that were not set up read as not pressed instead of failing.
    EXPECT_FALSE(LunaInput::TestPad(1, LunaInput::PAD_PRESSED, CIRCLE));
    EXPECT_FALSE(LunaInput::TestPad(0, LunaInput::PAD_PRESSED, 20));
}

TEST_F(Input, StickAndHatGiveTheDirections) {
    // No Map calls follow: the stick and the hat reach virtual buttons 0 to 3 without any mapping.
    LunaInput::ConfigurePads(1, true, 30, 3);
    struct Case {
        int32_t x, y, pov;
        std::vector<int32_t> down;  // virtual 0 up, 1 down, 2 left, 3 right
    };
    // A deflection of 200 on both axes stays inside the dead zone and gives nothing, while 1000
    // counts. The hat is in hundredths of a degree, clockwise from up, so 13500 lies halfway
    // between right at 9000 and down at 18000 and gives both.
    const std::vector<Case> cases = {
        {0, 0, -1, {}},     {0, -1000, -1, {0}}, {0, 1000, -1, {1}},    {-1000, 0, -1, {2}},
        {1000, 0, -1, {3}}, {200, -200, -1, {}}, {0, 0, 0, {0}},        {0, 0, 9000, {3}},
        {0, 0, 18000, {1}}, {0, 0, 27000, {2}},  {0, 0, 13500, {1, 3}},
    };
    for (const Case& c : cases) {
        LunaTesting::SetInput({{}, {}, true, c.x, c.y, c.pov});
        LunaTesting::SampleInput();
        for (int32_t b = 0; b < 4; ++b) {
            const bool want = std::find(c.down.begin(), c.down.end(), b) != c.down.end();
            // Down means pressed or held, because a direction kept from the case before would read
            // as held. Both directions of the check matter: those not listed must be up.
            const bool got = LunaInput::TestPad(0, LunaInput::PAD_PRESSED, b) ||
                             LunaInput::TestPad(0, LunaInput::PAD_HELD, b);
            EXPECT_EQ(got, want) << "x " << c.x << " y " << c.y << " pov " << c.pov << " button " << b;
        }
    }
}

TEST_F(Input, KeyEventsAndJoystickStateOfTheFrame) {
    uint32_t code = 0;
    LunaTesting::SetInput(keys({KEY_X, 200}));
    LunaTesting::SampleInput();
    std::vector<uint32_t> pressed;
    while (LunaInput::NextKeyEvent(&code)) pressed.push_back(code);
    // The order of events within one frame is not part of the test, so the codes are sorted before
    // comparing.
    std::sort(pressed.begin(), pressed.end());
    EXPECT_EQ(pressed, (std::vector<uint32_t>{45, 200}));

    // Key 200 stays down over both samples and must not give a second press event.
    LunaTesting::SetInput(keys({200}));
    LunaTesting::SampleInput();
    EXPECT_FALSE(LunaInput::NextKeyEvent(&code));  // the release of X
    EXPECT_FALSE(LunaInput::NextKeyEvent(&code));  // nothing left

    LunaInput::JoystickState state;
    // The current sample has no joystick connected, so the read fails; it works once a sample with
    // one has been taken.
    EXPECT_FALSE(LunaInput::ReadJoystick(0, &state));
    // Button numbers in the raw input are indices into the state's button array, so 3 and 15 are
    // set there and 0 stays clear.
    LunaTesting::SetInput({{}, {3, 15}, true, -500, 250, 9000});
    LunaTesting::SampleInput();
    ASSERT_TRUE(LunaInput::ReadJoystick(0, &state));
    EXPECT_EQ(state.x, -500);
    EXPECT_EQ(state.y, 250);
    EXPECT_EQ(state.pov, 9000);
    EXPECT_EQ(state.buttons[3], 1);
    EXPECT_EQ(state.buttons[15], 1);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_FALSE(LunaInput::ReadJoystick(1, &state));
}

}  // namespace
}  // namespace platform_test
