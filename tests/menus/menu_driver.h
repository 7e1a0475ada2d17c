// Runs the whole program headless in a directory of its own, laid out like the shipped game, with
// scripted input frame by frame: what the menu tests drive the title and the stage select with.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/luna_testing.h"
#include "shell/input.h"

namespace menutest {

// A scratch directory laid out like the shipped game, with the two menu sounds present even
// before the game's own sounds exist, so that the focus and book sounds have distinct handles.
void layOutMenuGame(const std::string& directory);

// A ./save/save.dat whose records open worldsOpen worlds (six stages cleared in each world before
// it, at rank 3); lines replaces the line of the stage indexes it names.
std::string saveFile(int32_t worldsOpen, const std::map<int32_t, std::string>& lines = {});

// The raw keys that drive these logical buttons under the default key map.
LunaTesting::RawInput keys(ButtonBits buttons);
LunaTesting::RawInput withKey(LunaTesting::RawInput input, int32_t code);

// One frame of a script: its input, something to do before it (set up, look at what the frame
// before left) and a check after it.
struct Frame {
    LunaTesting::RawInput input;
    std::function<LunaTesting::RawInput()> inputNow;  // when set, decides the input as the frame begins
    std::function<void()> before;
    std::function<void()> after;
};

class Script {
public:
    Script& frame(LunaTesting::RawInput input = {}, std::function<void()> after = {});
    Script& frames(int32_t count, LunaTesting::RawInput input = {});
    // Frames whose input is decided as each begins, from the state the frame before left.
    Script& frames(int32_t count, std::function<LunaTesting::RawInput()> inputNow);
    // Runs fn between the frames so far and the next one.
    Script& then(std::function<void()> fn);
    // Frames until the title's intro takes menu input: a SQUARE skip and a free frame.
    Script& skipIntro();
    // From start-up into the stage select's first frame.
    Script& toStageSelect();
    // From the main menu (after skipIntro) into the options.
    Script& toOptions();

    // Resets the game's state and runs the program in directory until the script ends.
    void run(const std::string& directory);

private:
    std::vector<Frame> frames_;
    std::function<void()> pending_;
};

// Calls of kind on handle since the sound log was last cleared.
int32_t soundCalls(LunaTesting::SoundCallKind kind, int32_t handle);
// The files created as sounds since the log was last cleared, in order.
std::vector<std::string> createdSounds();

// A sprite's quads of the last frame whose source lies at (srcX, srcY).
std::vector<LunaTesting::DrawnQuad> quadsFrom(int32_t slot, float srcX, float srcY);

}  // namespace menutest
