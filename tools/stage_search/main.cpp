// tools/stage_search: the fewest-moves solution of a stage, found by playing the game's own object
// passes headless, written as a replay file.
//
//   build/quillory_stage_search stage/8-3.dat                  # prints the replay
//   build/quillory_stage_search stage/8-3.dat -o tests/replays/8-3.txt
//   options: --max-moves N  --max-states N  --wait FRAMES  --no-turns  --no-circle  --no-triangle
//            --progress
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/luna.h"
#include "platform/luna_testing.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "tools/stage_search/stage_search.h"

namespace {

// The order is up, down, left, right, CIRCLE, TRIANGLE, SQUARE, R1. stage_search.cpp presses the
// first seven by the same scan codes, so a number changed here has to change there too.
constexpr uint8_t DEFAULT_KEY_CODES[8] = {200, 208, 203, 205, 45, 44, 47, 31};
constexpr uint8_t DEFAULT_PAD_BUTTONS[4] = {1, 0, 3, 7};

// Returns 2 so that main can end with it directly: a wrong command line exits with 2, a failed
// search or start with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: quillory_stage_search STAGE [-o REPLAY] [--max-moves N] [--max-states N]\n"
                 "       [--wait FRAMES] [--no-turns] [--no-circle] [--no-triangle] [--progress]\n");
    return 2;
}

// "stage/8-3.dat" -> "8-3": the name the replay's first line gives.
std::string stageName(const std::string& path) {
    // A path without a slash gives npos, so the whole path is taken as the name. A name without
    // ".dat" is kept as it is.
    const size_t slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind(".dat");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    std::string stage, out;
    SearchOptions options;
    // An option that needs a value but stands last fails its hasValue test and falls through to
    // usage. The first argument without a dash is the stage, and a second one ends in usage too.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "-o" && hasValue) {
            out = argv[++i];
        } else if (a == "--max-moves" && hasValue) {
            options.maxMoves = std::atoi(argv[++i]);
        } else if (a == "--max-states" && hasValue) {
            options.maxStates = std::atoll(argv[++i]);
        } else if (a == "--wait" && hasValue) {
            options.waitFrames = std::atoi(argv[++i]);
        } else if (a == "--progress") {
            options.progress = true;
        } else if (a == "--no-turns") {
            options.turns = false;
        } else if (a == "--no-circle") {
            options.circle = false;
        } else if (a == "--no-triangle") {
            options.triangle = false;
        } else if (stage.empty() && a[0] != '-') {
            stage = a;
        } else {
            return usage();
        }
    }
    // atoi gives 0 for text that is no number, so "--max-moves x" stops here as well. The search
    // sizes its table of buckets from maxMoves.
    if (stage.empty() || options.maxMoves < 1) return usage();

    // The search runs for minutes: let Ctrl-C and kill end it rather than SDL's quit event.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // Headless mode has to be chosen before Boot starts the platform.
    LunaTesting::UseHeadless();
    if (!LunaTesting::Boot()) {
        std::fprintf(stderr, "the platform did not start headless\n");
        return 1;
    }
    initResourceTables();
    std::memcpy(g_keyCodes, DEFAULT_KEY_CODES, sizeof(g_keyCodes));
    std::memcpy(g_padButtons, DEFAULT_PAD_BUTTONS, sizeof(g_padButtons));
    LunaInput::ConfigurePads(1, true, 30, 3);
    applyKeyMap(0);

    const SearchResult result = searchStage(stage, options);
    // An error is also set when a path was found but did not replay from the stage file, so this
    // test comes before found is looked at and such a path is not written out.
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
        return 1;
    }
    // The summary goes to stderr, as the other messages do, so that stdout carries the replay text
    // alone and can be redirected to a file.
    std::fprintf(stderr, "%s: %lld states at rest, %s\n", stage.c_str(),
                 static_cast<long long>(result.states),
                 result.exhaustive ? "searched to the end" : "search cut short");
    if (!result.found) {
        std::fprintf(stderr, "no solution within %d moves\n", options.maxMoves);
        return 1;
    }
    const std::string text = replayText(stageName(stage), result);
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
    } else {
        std::ofstream(out, std::ios::binary) << text;
        std::fprintf(stderr, "%d moves, written to %s\n", result.moves, out.c_str());
    }
    LunaTesting::Shutdown();
    return 0;
}
