// The menu tests' driver: the real program entry and frame loop, fed one scripted frame at a time
// through the platform's frame hook.
#include "tests/menus/menu_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/luna.h"
#include "shell/resources.h"
#include "tests/support/fixture_media.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace menutest {

namespace {

// Each pair ties a logical button bit to the raw key code that keys() sends for it. The codes have
// to agree with the program's default key map. They stay the same after a test rebinds a key, so
// such a test has to send the new raw code itself through withKey().
constexpr int32_t DEFAULT_KEY[][2] = {
    {int32_t(BUTTON_UP), 200},    {int32_t(BUTTON_DOWN), 208},  {int32_t(BUTTON_LEFT), 203},
    {int32_t(BUTTON_RIGHT), 205}, {int32_t(BUTTON_CIRCLE), 45}, {int32_t(BUTTON_TRIANGLE), 44},
    {int32_t(BUTTON_SQUARE), 47}, {int32_t(BUTTON_R1), 31},
};

}  // namespace

void layOutMenuGame(const std::string& directory) {
    layOutGameDirectory(directory);
    namespace fs = std::filesystem;
    for (const char* sub : {"data/SE", "save", "stage"}) fs::create_directories(fs::path(directory) / sub);
    for (const char* sound : {"data/SE/menufocus.wav", "data/SE/book.wav"}) {
        // A sound that layOutGameDirectory has already put in place is kept; the tiny stand-alone
        // wav only fills a gap.
        const fs::path file = fs::path(directory) / sound;
        if (!fs::exists(file)) writeTinyWav(file.string());
    }
}

std::string saveFile(int32_t worldsOpen, const std::map<int32_t, std::string>& lines) {
    std::string save;
    for (int32_t i = 0; i < 70; ++i) {
        const int32_t world = i / 7 + 1, stage = i % 7 + 1;
        if (auto line = lines.find(i); line != lines.end()) {
            save += line->second;
        } else {
            // Worlds before worldsOpen get stages 1 to 6 cleared and stage 7 blank. With
            // worldsOpen 3, index 9 is world 2 stage 3 and counts as cleared, index 13 is world 2
            // stage 7 and stays blank, and so does index 14 onward. With worldsOpen 1 no default
            // line is a cleared one.
            save += world < worldsOpen && stage <= 6 ? "1 1 10 3 20" : "0 0 0 0 0";
        }
        save += "\r\n";
    }
    return save;
}

LunaTesting::RawInput keys(ButtonBits buttons) {
    LunaTesting::RawInput input;
    for (const auto& [bit, code] : DEFAULT_KEY) {
        // Several bits give several keys down in one frame; a bit that the table lacks adds none.
        if (buttons & ButtonBits(bit)) input.keysDown.push_back(code);
    }
    return input;
}

LunaTesting::RawInput withKey(LunaTesting::RawInput input, int32_t code) {
    input.keysDown.push_back(code);
    return input;
}

Script& Script::frame(LunaTesting::RawInput input, std::function<void()> after) {
    // The pending then() becomes this frame's before step, so it runs ahead of the frame's input.
    frames_.push_back({std::move(input), nullptr, std::move(pending_), std::move(after)});
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
    // before then() and run() test it again.
    pending_ = nullptr;
    return *this;
}

Script& Script::frames(int32_t count, LunaTesting::RawInput input) {
    for (int32_t i = 0; i < count; ++i) frame(input);
    return *this;
}

Script& Script::frames(int32_t count, std::function<LunaTesting::RawInput()> inputNow) {
    for (int32_t i = 0; i < count; ++i) {
        frame();
        // Each frame stores its own copy of the function, so values captured by copy are not
        // shared between frames.
        frames_.back().inputNow = inputNow;
    }
    return *this;
}

Script& Script::then(std::function<void()> fn) {
    if (pending_) {
        // Successive then() calls nest, which keeps them in the order written and all before the
        // same frame.
        pending_ = [first = std::move(pending_), second = std::move(fn)] {
            first();
            second();
        };
    } else {
        pending_ = std::move(fn);
    }
    return *this;
}

Script& Script::skipIntro() { return frame(keys(BUTTON_SQUARE)).frame(); }

Script& Script::toStageSelect() { return skipIntro().frame(keys(BUTTON_CIRCLE)); }

Script& Script::toOptions() {
    // Two DOWN presses go from Start over Records to Options, so the menu has to stand on Start.
    // The empty frames release the key between presses.
    return frame(keys(BUTTON_DOWN))
        .frame()
        .frame(keys(BUTTON_DOWN))
        .frame()
        .frame(keys(BUTTON_CIRCLE))
        .frame();
}

void Script::run(const std::string& directory) {
    if (pending_) frame();  // a trailing then() runs before one last, empty frame
    // Only the state in memory is reset. Files in directory stay, so a second run can read what
    // the first one saved.
    resetGameState();
    LunaTesting::UseHeadless();
    LunaTesting::SetProgramDirectory(directory);
    LunaTesting::ClearSoundCalls();
    size_t framesDone = 0;
    // The hook receives the number of finished frames. A script of two frames sees 0, 1 and 2: 0
    // prepares the first frame, 1 checks it and prepares the second, 2 checks the second and ends
    // the program.
    LunaTesting::SetFrameHook([this, &framesDone](int32_t framesRun) {
        const size_t done = size_t(framesRun);
        framesDone = done;
        // This comes ahead of the end test, or the last frame's check would never run.
        if (done > 0 && done <= frames_.size() && frames_[done - 1].after) frames_[done - 1].after();
        if (done >= frames_.size()) return false;
        // The before step runs first so that inputNow decides from the state it set up.
        if (frames_[done].before) frames_[done].before();
        LunaTesting::SetInput(frames_[done].inputNow ? frames_[done].inputNow() : frames_[done].input);
        return true;
    });
    char program[] = "quillory";
    char* argv[] = {program, nullptr};
    lunaRunProgram(1, argv);
    // A program that stops early would skip the checks of the frames it never ran.
    EXPECT_EQ(framesDone, frames_.size()) << "the program ended before the script did";
}

int32_t soundCalls(LunaTesting::SoundCallKind kind, int32_t handle) {
    int32_t count = 0;
    for (const auto& call : LunaTesting::SoundCalls()) {
        if (call.kind == kind && call.handle == handle) ++count;
    }
    return count;
}

std::vector<std::string> createdSounds() {
    std::vector<std::string> files;
    for (const auto& call : LunaTesting::SoundCalls()) {
        if (call.kind == LunaTesting::SoundCallKind::Create) files.push_back(call.file);
    }
    return files;
}

std::vector<LunaTesting::DrawnQuad> quadsFrom(int32_t slot, float srcX, float srcY) {
    std::vector<LunaTesting::DrawnQuad> found;
    for (const auto& q : LunaTesting::LastFrameQuads()) {
        // Source coordinates are compared exactly, and neither size nor destination is looked at,
        // so a caller that cares where a quad lands has to check that itself.
        if (q.sprite == spriteOf(slot) && q.src.x == srcX && q.src.y == srcY) found.push_back(q);
    }
    return found;
}

}  // namespace menutest
