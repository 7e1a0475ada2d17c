// Input: the keyboard by physical key, reported in DirectInput scan codes, and the first joystick
// by raw button index with its stick and hat as directions, sampled once a frame into virtual pads
// of twenty buttons. Tests may replace both devices with scripted raw input.
#include <array>
#include <optional>

#include "platform/internal.h"

namespace platform {

namespace {

// Turns keyboard and joystick state into one snapshot per frame, which the query functions read.
// inputHandleEvent collects key presses and releases and follows joysticks being plugged in or
// out; sampleInput then takes the raw state, from the devices or a test script, and folds it into
// the virtual pads. Events should be pumped before each sample, or their key changes show up a
// frame later. Everything lives in one shared InputState, set up by startInput; ConfigurePads
// discards the mappings, so it has to precede MapPadKey and MapPadButton.
constexpr int32_t KEY_CODES = 256;
constexpr int32_t JOY_BUTTONS = 32;
constexpr int32_t STICK_THRESHOLD = 500;  // of 1000: half way out counts as a direction

struct KeyName {
    SDL_Scancode scancode;
    uint8_t code;
};

// SDL scancodes (USB usage) to DirectInput scan codes.
// clang-format off
constexpr KeyName KEY_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7}, {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10}, {SDL_SCANCODE_0, 11}, {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13}, {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18}, {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21}, {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24}, {SDL_SCANCODE_P, 25}, {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32}, {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35}, {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38}, {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46}, {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49}, {SDL_SCANCODE_M, 50}, {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52}, {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58}, {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100}, {SDL_SCANCODE_F14, 101}, {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_INTERNATIONAL2, 112}, {SDL_SCANCODE_INTERNATIONAL1, 115},
    {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_KP_COMMA, 179},
    {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197}, {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207}, {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211}, {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220}, {SDL_SCANCODE_APPLICATION, 221},
};
// clang-format on

struct Pad {
    std::array<int32_t, LunaInput::PAD_BUTTONS> key{};     // scan code, -1 none
    std::array<int32_t, LunaInput::PAD_BUTTONS> button{};  // joystick button, -1 none
    // Comparing the two samples tells a new press from a button that stays down.
    uint32_t now = 0, before = 0;                          // one bit per virtual button
    // Samples in a row the button has been down, counting the first as 1; 0 while it is up.
    std::array<int32_t, LunaInput::PAD_BUTTONS> heldFrames{};
};

// Lets the owning pointer close the device whenever it is reset or replaced.
struct JoystickDeleter {
    void operator()(SDL_Joystick* j) const { SDL_JoystickClose(j); }
};

struct KeyEvent {
    bool press;
    uint32_t code;
};

struct InputState {
    std::array<uint8_t, SDL_NUM_SCANCODES> codeOf{};  // scancode -> scan code, 0 none
    std::vector<Pad> pads;
    bool useKeyboard = true;
    // Both are counted in samples, not in milliseconds.
    int32_t repeatDelay = 30, repeatInterval = 3;
    std::unique_ptr<SDL_Joystick, JoystickDeleter> joystick;
    // This frame's raw state.
    std::array<bool, KEY_CODES> keys{};
    bool joyAttached = false;
    std::array<bool, JOY_BUTTONS> joyButtons{};
    int32_t joyX = 0, joyY = 0, joyPov = -1;
    std::vector<KeyEvent> eventsArriving;  // from the event pump, for the next sample
    std::vector<KeyEvent> events;          // this frame's, taken one by one
    // Position of the next unread entry in events; each sample starts again at 0.
    size_t nextEvent = 0;
    // While set, it replaces both devices. It stays in force for later samples until replaced or
    // until shutdownInput.
    std::optional<LunaTesting::RawInput> scripted;
    std::array<bool, KEY_CODES> scriptedKeysBefore{};
};

InputState& is() {
    static InputState s;
    return s;
}

// Replaces the pads entirely, so mappings, button states and hold counts are lost. A negative
// count gives no pads.
void resetPads(int32_t count) {
    InputState& s = is();
    s.pads.assign(static_cast<size_t>(std::max(count, 0)), Pad{});
    for (Pad& pad : s.pads) {
        // The unmapped marker has to be written explicitly, because a zeroed entry would name
        // joystick button 0.
        pad.key.fill(-1);
        pad.button.fill(-1);
    }
}

void openFirstJoystick() {
    InputState& s = is();
    // Does nothing if a joystick is already open, so it can be called on each device arrival, or
    // if SDL's joystick part was not started.
    if (s.joystick || !SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // A device that cannot be opened is passed over and the next one is tried.
        if (SDL_Joystick* j = SDL_JoystickOpen(i)) {
            s.joystick.reset(j);
            return;
        }
    }
}

// Maps the axis to -1000..1000. The division truncates: -32768 gives -1000, and 16384 is the first
// positive value to reach 500.
int32_t scaleAxis(int16_t value) { return static_cast<int32_t>(value) * 1000 / 32767; }

// Gives the angle in hundredths of a degree, clockwise from up; -1 means centred or not a single
// direction.
int32_t hatToPov(uint8_t hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return -1;
    }
}

// Held keys and key events come from different sources: a key tapped and let go between two
// samples is missing from keys, yet its events are still delivered.
void readDevices() {
    InputState& s = is();
    s.keys.fill(false);
    int count = 0;
    const uint8_t* state = SDL_GetKeyboardState(&count);
    for (const KeyName& k : KEY_TABLE) {
        // SDL reports how long its state array is, and the scancode is checked against that before
        // indexing.
        if (k.scancode < count && state[k.scancode]) s.keys[k.code] = true;
    }
    s.joyButtons.fill(false);
    s.joyAttached = s.joystick != nullptr;
    s.joyX = s.joyY = 0;
    s.joyPov = -1;
    if (s.joystick) {
        SDL_Joystick* j = s.joystick.get();
        // Buttons beyond the 32 kept here are ignored.
        const int buttons = std::min(SDL_JoystickNumButtons(j), JOY_BUTTONS);
        for (int b = 0; b < buttons; ++b) s.joyButtons[b] = SDL_JoystickGetButton(j, b) != 0;
        if (SDL_JoystickNumAxes(j) >= 2) {
            s.joyX = scaleAxis(SDL_JoystickGetAxis(j, 0));
            s.joyY = scaleAxis(SDL_JoystickGetAxis(j, 1));
        }
        if (SDL_JoystickNumHats(j) >= 1) s.joyPov = hatToPov(SDL_JoystickGetHat(j, 0));
    }
    // What arrived since the last sample becomes this frame's list. Swapping keeps the storage of
    // both vectors for reuse, and unread events of the previous frame are dropped.
    s.events.swap(s.eventsArriving);
    s.eventsArriving.clear();
}

// Builds the same state as readDevices from the script. A script lists only the keys that are
// down, so key events are derived by comparing with the previous sample.
void readScripted() {
    InputState& s = is();
    const LunaTesting::RawInput& raw = *s.scripted;
    // Must be copied before keys is cleared. On the first scripted sample it holds the keys last
    // read from the devices, so those still down there may yield release events.
    s.scriptedKeysBefore = s.keys;
    s.keys.fill(false);
    for (int32_t code : raw.keysDown) {
        if (code >= 0 && code < KEY_CODES) s.keys[code] = true;
    }
    s.events.clear();
    // Events come in ascending code order. If key 30 was down and now only 31 is, the list is a
    // release of 30 and then a press of 31.
    for (int32_t code = 0; code < KEY_CODES; ++code) {
        if (s.keys[code] != s.scriptedKeysBefore[code])
            s.events.push_back({s.keys[code], static_cast<uint32_t>(code)});
    }
    // Real key events that came in meanwhile are discarded so that they do not mix with the
    // script.
    s.eventsArriving.clear();
    s.joyAttached = raw.joystickAttached;
    s.joyButtons.fill(false);
    s.joyX = s.joyY = 0;
    s.joyPov = -1;
    if (raw.joystickAttached) {
        for (int32_t b : raw.joyButtonsDown) {
            if (b >= 0 && b < JOY_BUTTONS) s.joyButtons[b] = true;
        }
        s.joyX = raw.joyX;
        s.joyY = raw.joyY;
        s.joyPov = raw.joyPov;
    }
}

// The directions the stick and hat give, as virtual buttons 0 up, 1 down, 2 left, 3 right.
uint32_t joystickDirections() {
    const InputState& s = is();
    if (!s.joyAttached) return 0;
    uint32_t bits = 0;
    // Negative y is up. Stick and hat are combined, so either can give a direction and two bits
    // together make a diagonal.
    if (s.joyY <= -STICK_THRESHOLD) bits |= 1u << 0;
    if (s.joyY >= STICK_THRESHOLD) bits |= 1u << 1;
    if (s.joyX <= -STICK_THRESHOLD) bits |= 1u << 2;
    if (s.joyX >= STICK_THRESHOLD) bits |= 1u << 3;
    if (s.joyPov >= 0) {
        // Angles of a full turn or more, which a script can supply, wrap round: 36000 becomes 0.
        const int32_t p = s.joyPov % 36000;
        // The strict bounds leave straight directions with one bit and give diagonals two: 9000 is
        // right only, while 31500 is up and left.
        if (p > 27000 || p < 9000) bits |= 1u << 0;
        if (p > 9000 && p < 27000) bits |= 1u << 1;
        if (p > 18000) bits |= 1u << 2;
        if (p > 0 && p < 18000) bits |= 1u << 3;
    }
    return bits;
}

void updatePads() {
    InputState& s = is();
    const uint32_t directions = joystickDirections();
    for (size_t p = 0; p < s.pads.size(); ++p) {
        Pad& pad = s.pads[p];
        // The last sample has to be saved before now is overwritten, or presses and releases could
        // not be detected.
        pad.before = pad.now;
        // Stick and hat move the first pad only, without any mapping; mapped keys and buttons are
        // added to these bits.
        uint32_t bits = p == 0 ? directions : 0;
        for (int32_t b = 0; b < LunaInput::PAD_BUTTONS; ++b) {
            const int32_t key = pad.key[b], button = pad.button[b];
            // The range check belongs here because MapPadKey stores whatever code it is given.
            if (s.useKeyboard && key >= 0 && key < KEY_CODES && s.keys[key]) bits |= 1u << b;
            if (p == 0 && s.joyAttached && button >= 0 && button < JOY_BUTTONS && s.joyButtons[button])
                bits |= 1u << b;
        }
        pad.now = bits;
        for (int32_t b = 0; b < LunaInput::PAD_BUTTONS; ++b) {
            pad.heldFrames[b] = (bits >> b & 1u) ? pad.heldFrames[b] + 1 : 0;
        }
    }
}

}  // namespace

// Puts the input state back to one unmapped pad with nothing pressed. A script set beforehand is
// left in place, and so are the repeat times.
void startInput() {
    InputState& s = is();
    s.codeOf.fill(0);
    // Reverses the table for event handling. Its codes start at 1, which leaves 0 free for keys
    // without a code.
    for (const KeyName& k : KEY_TABLE) s.codeOf[k.scancode] = k.code;
    resetPads(1);
    s.useKeyboard = true;
    s.keys.fill(false);
    s.scriptedKeysBefore.fill(false);
    s.joyButtons.fill(false);
    s.joyAttached = false;
    s.joyX = s.joyY = 0;
    s.joyPov = -1;
    s.events.clear();
    s.eventsArriving.clear();
    s.nextEvent = 0;
    openFirstJoystick();
}

void shutdownInput() {
    InputState& s = is();
    // Closed here rather than when the static state is destroyed at exit, by which time SDL may
    // already be shut down.
    s.joystick.reset();
    s.scripted.reset();
    s.pads.clear();
    s.events.clear();
    s.eventsArriving.clear();
}

void inputHandleEvent(const SDL_Event& event) {
    InputState& s = is();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Automatic repeats from the system are left out, so holding a key produces one press
            // event.
            if (!event.key.repeat && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
                const uint8_t code = s.codeOf[event.key.keysym.scancode];
                if (code != 0) s.eventsArriving.push_back({event.type == SDL_KEYDOWN, code});
            }
            break;
        case SDL_JOYDEVICEADDED:
            openFirstJoystick();
            break;
        case SDL_JOYDEVICEREMOVED:
            // A removal event carries the instance id, not the device index, so it is compared
            // with the id of the open joystick; the loss of another device changes nothing.
            if (s.joystick && SDL_JoystickInstanceID(s.joystick.get()) == event.jdevice.which) {
                s.joystick.reset();
                openFirstJoystick();  // another one still attached takes its place
            }
            break;
        default:
            break;
    }
}

// The raw state must be read before the pads are updated from it. A second call within a frame
// would count as another frame, turning a fresh press into a held button.
void sampleInput() {
    InputState& s = is();
    if (s.scripted) {
        readScripted();
    } else {
        readDevices();
    }
    s.nextEvent = 0;
    updatePads();
}

}  // namespace platform

using namespace platform;

namespace LunaInput {

void ConfigurePads(int32_t count, bool useKeyboard, int32_t repeatDelay, int32_t repeatInterval) {
    InputState& s = is();
    resetPads(count);
    s.useKeyboard = useKeyboard;
    // At least 1, since TestPad divides by the interval.
    s.repeatDelay = std::max(repeatDelay, 1);
    s.repeatInterval = std::max(repeatInterval, 1);
}

// The joystick button is not checked here; updatePads ignores numbers out of range, so -1 removes
// a mapping.
void MapPadButton(int32_t pad, int32_t virtualButton, int32_t joystickButton) {
    InputState& s = is();
    if (pad < 0 || pad >= static_cast<int32_t>(s.pads.size())) return;
    if (virtualButton < 0 || virtualButton >= PAD_BUTTONS) return;
    s.pads[pad].button[virtualButton] = joystickButton;
}

void MapPadKey(int32_t pad, int32_t virtualButton, int32_t keyCode) {
    InputState& s = is();
    if (pad < 0 || pad >= static_cast<int32_t>(s.pads.size())) return;
    if (virtualButton < 0 || virtualButton >= PAD_BUTTONS) return;
    s.pads[pad].key[virtualButton] = keyCode;
}

// Answers from the last two samples, so repeated questions within a frame agree. Bad pad or button
// numbers and unknown kinds give false.
bool TestPad(int32_t pad, int32_t kind, int32_t virtualButton) {
    InputState& s = is();
    if (pad < 0 || pad >= static_cast<int32_t>(s.pads.size())) return false;
    if (virtualButton < 0 || virtualButton >= PAD_BUTTONS) return false;
    const Pad& p = s.pads[pad];
    const bool now = p.now >> virtualButton & 1u, before = p.before >> virtualButton & 1u;
    switch (kind) {
        case PAD_PRESSED:
            return now && !before;
        case PAD_RELEASED:
            return !now && before;
        // Needs two samples down, so it is false in the frame of the press itself.
        case PAD_HELD:
            return now && before;
        case PAD_REPEAT: {
            const int32_t held = p.heldFrames[virtualButton];
            // Fires on the press, then after the delay at each interval: with 30 and 3, on samples
            // 1, 31, 34, 37 and so on.
            if (held == 1) return true;
            return held > s.repeatDelay && (held - s.repeatDelay - 1) % s.repeatInterval == 0;
        }
        default:
            return false;
    }
}

bool IsKeyDown(int32_t keyCode) {
    if (keyCode < 0 || keyCode >= KEY_CODES) return false;
    return is().keys[keyCode];
}

// Takes one event per call. A release is used up too but returns false, so false alone does not
// mean the list is empty.
bool NextKeyEvent(uint32_t* code) {
    InputState& s = is();
    if (s.nextEvent >= s.events.size()) return false;
    const KeyEvent event = s.events[s.nextEvent++];
    if (!event.press) return false;
    if (code) *code = event.code;
    return true;
}

// Only index 0 exists. A null state just asks whether a joystick is attached; when none is, the
// caller's structure is left untouched.
bool ReadJoystick(int32_t index, JoystickState* state) {
    InputState& s = is();
    if (index != 0 || !s.joyAttached) return false;
    if (state) {
        *state = JoystickState{};
        state->x = s.joyX;
        state->y = s.joyY;
        state->pov = s.joyPov;
        // Passes on the first 16 of the 32 buttons sampled.
        for (int b = 0; b < 16; ++b) state->buttons[b] = s.joyButtons[b] ? 1 : 0;
    }
    return true;
}

}  // namespace LunaInput

namespace LunaTesting {

// Stores a copy, which takes effect at the next sample.
void SetInput(const RawInput& input) { is().scripted = input; }
void SampleInput() { sampleInput(); }

}  // namespace LunaTesting
