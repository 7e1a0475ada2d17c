// The whole program run headless: the start-up's console log, the scene switch over g_scene and
// the exit sequence's releases, seen through standard output and the frames presented.
#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/luna_testing.h"
#include "shell/resources.h"
#include "tests/support/captured_stdout.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace {

// Starts the program headless through lunaRunProgram and judges it by its console output, its
// globals and the frames presented. The frame hook installed by run steers each test: it hands
// finished frames to the test, ends the loop after the wanted number and prints EXIT_MARK at that
// moment. Text behind the mark therefore comes from the exit sequence. The globals outlive a run,
// so a test can read them afterwards, but has to reset them before a second run.
const char* const EXIT_MARK = "<exit>\n";

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        layOutGameDirectory(scratch_.path());
        LunaTesting::UseHeadless();
        LunaTesting::SetProgramDirectory(scratch_.path());
    }
    void TearDown() override { resetGameState(); }

    // Runs the program until framesToRun frames were presented; onFrame sees each frame after it
    // was presented. Returns standard output, with EXIT_MARK where the loop ended.
    std::string run(int32_t framesToRun, const std::function<void(int32_t)>& onFrame = {}) {
        cCapturedStdout out;
        LunaTesting::SetFrameHook([&](int32_t framesRun) {
            // With framesRun at 0 no frame has been presented yet, so onFrame is not called.
            // run(0) ends the loop at this point.
            if (framesRun > 0 && onFrame) onFrame(framesRun);
            if (framesRun < framesToRun) return true;
            presented_ = LunaTesting::FramesPresented();
            std::fputs(EXIT_MARK, stdout);
            // Flushed at once, so that the mark stands ahead of whatever the exit sequence prints.
            std::fflush(stdout);
            return false;
        });
        char name[] = "quillory";
        char* argv[] = {name, nullptr};
        // An ASSERT macro cannot be used in a function that returns a value.
        EXPECT_EQ(lunaRunProgram(1, argv), 0);
        return out.text();
    }
    cScratchDirectory scratch_;
    int32_t presented_ = -1;  // frames presented when the loop was ended
};

// The game's own log lines, in order: each starts with 【.
std::vector<std::string> gameLogLines(const std::string& text) {
    std::vector<std::string> lines;
    const std::string mark = "【";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const size_t end = text.find_first_of('\n', at);
        const size_t next = text.find(mark, at + 1);
        // A piece ends at the line feed or at the next mark, whichever comes first, so two
        // messages on one line become two entries. If neither follows, both are npos and substr
        // runs to the end of the text.
        lines.push_back(text.substr(at, std::min(end, next) - at));
    }
    return lines;
}

TEST_F(FrameLoop, StartUpLoadsTheAtlasAndTheFontThenTheFirstFrameTheTitle) {
    const std::string out = run(1);
    const std::vector<std::string> lines = gameLogLines(out);
    ASSERT_GE(lines.size(), 3u) << out;
    EXPECT_EQ(lines[0], "【loadSprite】 filename: img/stageselect.png");
    EXPECT_EQ(lines[1], "【loadFontSprite】 FontFileName: font.lfd");
    EXPECT_EQ(lines[2], "【loadSprite】 filename: img/title.png");
    // A failed load prints its note after the blank line, so finding the font's message right
    // there shows that the atlas loaded.
    EXPECT_NE(out.find("【loadSprite】 filename: img/stageselect.png\n\n【loadFontSprite】"),
              std::string::npos)
        << "the shipped atlas loads";
}

TEST_F(FrameLoop, TheExitSequenceReleasesEverySlotThenTheFontWhetherOrNotAFrameRan) {
    // One release line is expected for each used slot, even one that holds nothing, as most do
    // after 0 frames.
    std::vector<std::string> expected(SPRITE_SLOTS_USED, "【releaseSprite】");
    expected.push_back("【releaseFontSprite】");
    for (int32_t frames : {0, 3}) {
        SCOPED_TRACE(testing::Message() << frames << " frames");
        // SetUp resets only once; without this the second pass would start with the globals of the
        // first.
        resetGameState();
        const std::string out = run(frames);
        const size_t mark = out.find(EXIT_MARK);
        ASSERT_NE(mark, std::string::npos) << out;
        EXPECT_EQ(gameLogLines(out.substr(mark)), expected) << out;
        EXPECT_EQ(out.substr(out.size() - std::string("【releaseFontSprite】\n").size()),
                  "【releaseFontSprite】\n");
        EXPECT_EQ(presented_, frames);
        // The title initialises in its first frame, so after 0 frames the flag is still 0. The
        // exit sequence leaves it as it was.
        EXPECT_EQ(g_titleReady, frames > 0 ? 1 : 0);
        EXPECT_EQ(g_fontSpriteTable[0], nullptr);
        EXPECT_EQ(g_spriteTable[SPRITE_STAGESELECT].texture, nullptr);
        EXPECT_EQ(g_spriteTable[SPRITE_STAGESELECT].sprite, nullptr);
    }
}

TEST_F(FrameLoop, TheFirstFrameInitialisesTheTitle) {
    int32_t readyAfterFirst = -1;
    run(1, [&](int32_t frame) {
        if (frame == 1) readyAfterFirst = g_titleReady;
    });
    EXPECT_EQ(readyAfterFirst, 1);
}

TEST_F(FrameLoop, AnUnknownScenePresentsClearedFramesOnly) {
    // No scene answers to 7, so neither ready flag may change.
    g_scene = 7;
    int32_t framesSeen = 0;
    size_t drawn = 0;
    run(4, [&](int32_t) {
        ++framesSeen;
        drawn += LunaTesting::LastFrameQuads().size() + LunaTesting::LastFrameTexts().size();
    });
    EXPECT_EQ(framesSeen, 4);
    EXPECT_EQ(drawn, 0u);
    EXPECT_EQ(presented_, 4);
    EXPECT_EQ(g_titleReady, 0);
    EXPECT_EQ(g_stageSelectReady, 0);
    EXPECT_EQ(g_scene, 7);
}

TEST_F(FrameLoop, ASceneInitialisesOnItsFirstFrameAfterItsFlagWasCleared) {
    // The hook writes g_scene and the flags as the scenes do; each change shows from the next frame.
    std::vector<int32_t> stageSelectReady;
    // Frame 1 is the title, frame 2 has no scene, frame 3 is the stage select, which sets its
    // flag, and frame 4 has no scene again and leaves the flag set: 0, 0, 1, 1.
    run(4, [&](int32_t frame) {
        stageSelectReady.push_back(g_stageSelectReady);
        if (frame == 1) g_scene = 7;
        if (frame == 2) g_scene = SCENE_STAGE_SELECT;
        if (frame == 3) g_scene = 7;
    });
    EXPECT_EQ(stageSelectReady, (std::vector<int32_t>{0, 0, 1, 1}));
}

}  // namespace
