// A stage written in the test as rows of codes, played frame by frame with scripted keys.
//
//   StageFixture f({"10 10 100 7 1"});             // ground rows; the rest of the field is floor
//   StageFixture f({}, {"", "20 100 103"});        // thing rows; missing cells hold 20 (nothing)
//   f.step(12, {key::RIGHT});                      // 12 frames with the right arrow held
//   f.heroine()->x; f.count(TYPE_STAR); f.played(SE_GETSTAR); g_playState.moves;
//
// Each fixture works in a temp directory of its own (made current while it lives, so the stage and
// the save files land there) and resets the game's globals first. The platform is booted headless
// once and kept running, with the play resources loaded and the default key map applied; it is
// booted again when another test has shut it down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/luna_testing.h"
#include "play/object_base.h"

// DirectInput scan codes of the default key map.
namespace key {
constexpr int32_t UP = 200;
constexpr int32_t DOWN = 208;
constexpr int32_t LEFT = 203;
constexpr int32_t RIGHT = 205;
constexpr int32_t CIRCLE = 45;    // X
constexpr int32_t TRIANGLE = 44;  // Z
constexpr int32_t SQUARE = 47;    // V
constexpr int32_t R1 = 31;        // S
constexpr int32_t ESCAPE = 1;
}  // namespace key

using Keys = std::vector<int32_t>;

// Boots the platform headless, sizes the resource tables, mounts the game's data and loads the
// play resources; does nothing while the platform it booted is still running.
void bootPlayOnce();

// A directory under the system's temp directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes content to the file at relative path name (directories made as needed); its full path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

// The text of a stage file: 12 ground rows then 12 thing rows of 14 codes. Missing rows and cells
// are floor (10) in the ground and nothing (20) above it.
std::string stageText(const std::vector<std::string>& ground, const std::vector<std::string>& things);

class StageFixture {
public:
    // Objects: each step runs the object passes alone (draw, update, interact, erase, save).
    // Scene: each step runs the whole play frame, updatePlay (pause, clear, restart and all).
    enum class Run { Objects, Scene };

    StageFixture(const std::vector<std::string>& ground, const std::vector<std::string>& things = {},
                 Run run = Run::Objects);
    // A stage file given whole, as text, written at stagePath (relative to the fixture's directory)
    // and started the same way.
    static StageFixture fromText(const std::string& text, Run run = Run::Objects,
                                 const std::string& stagePath = "stage/test.dat");
    // The text of a file of the source tree, e.g. "tests/fixtures/stages/two_stars.dat"; empty when
    // it cannot be read.
    static std::string sourceFile(const std::string& relativePath);
    ~StageFixture();
    StageFixture(StageFixture&&) = delete;

    // Runs frames with keys held down through all of them (none: every key up).
    void step(int32_t frames = 1, const Keys& keys = {});
    // One frame with keys down, then one with every key up: a press that the heroine's held-key
    // tests do not see as a walk.
    void tap(const Keys& keys);

    cObjectBase* find(int32_t type, int32_t nth = 0) const;     // the nth object of a type in list order
    cObjectBase* at(int32_t type, int32_t x, int32_t y) const;  // the first of a type at (x, y)
    int32_t count(int32_t type) const;
    // The heroine: the first object of type 100, or of 1000 once she is dying or cleared.
    cObjectBase* heroine() const;

    // How often the play sound se was played once since the fixture started (or clearSounds).
    int32_t played(int32_t se) const;
    void clearSounds() const;

    // Presents one frame that draws the objects and nothing moves (as a paused frame does), and
    // gives its quads of one sprite slot, in the order drawn.
    std::vector<LunaTesting::DrawnQuad> drawFrame(int32_t slot);

    const std::string& stagePath() const { return stagePath_; }
    const TempDir& dir() const { return dir_; }

private:
    StageFixture(const std::string& text, Run run, const std::string& stagePath);
    void start(const std::string& text);

    Run run_;
    TempDir dir_;
    std::string previousDir_;
    std::string stagePath_;
};

// Feeds one frame of input to the game as the frame loop does: raw keys, the platform's sampling,
// then the input words.
void feedInput(const Keys& keys);
