// Reads the recorded inputs of the shipped stages: one run of held keys and its frame count a line.
#include "tests/replay/replay_file.h"

#include <cstdlib>
#include <sstream>

namespace {

// Turns replay text into runs of held keys, stopping at the first line that does not fit.
// parseReplay cuts the comment off each line, splits the rest into fields and has parseKeys and
// parseCount fill the run. Runs read before a bad line stay in the result, so a caller must look
// at error before using them.
struct KeyName {
    const char* name;
    int32_t code;
};
constexpr KeyName KEY_NAMES[] = {
    {"UP", key::UP},         {"DOWN", key::DOWN},         {"LEFT", key::LEFT},     {"RIGHT", key::RIGHT},
    {"CIRCLE", key::CIRCLE}, {"TRIANGLE", key::TRIANGLE}, {"SQUARE", key::SQUARE}, {"R1", key::R1},
};

// Appends to keys, so the caller passes an empty list. "UP+" fails because the piece after the
// plus is empty and matches no name.
bool parseKeys(const std::string& spec, Keys* keys) {
    if (spec == "-") return true;
    size_t begin = 0;
    for (;;) {
        const size_t end = spec.find('+', begin);
        const std::string name =
            spec.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        bool known = false;
        for (const KeyName& k : KEY_NAMES) {
            if (name == k.name) {
                keys->push_back(k.code);
                known = true;
            }
        }
        if (!known) return false;
        if (end == std::string::npos) return true;
        begin = end + 1;
    }
}

bool parseCount(const std::string& text, int32_t* frames) {
    // At most six digits keep atoi in range: the largest count is 999999. A sign fails the digit
    // test.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *frames = std::atoi(text.c_str());
    return *frames > 0;
}

}  // namespace

int32_t Replay::frames() const {
    int32_t total = 0;
    for (const ReplayRun& run : runs) total += run.frames;
    return total;
}

Replay parseReplay(const std::string& text) {
    Replay replay;
    std::istringstream lines(text);
    int32_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string spec, count, extra;
        if (!(fields >> spec)) continue;
        ReplayRun run;
        run.line = number;
        // Reading a third field must fail, so "UP 2 3" is refused.
        if (!(fields >> count) || (fields >> extra) || !parseKeys(spec, &run.keys) ||
            !parseCount(count, &run.frames)) {
            replay.error = "line " + std::to_string(number) + ": \"" + line + "\" is not KEYS FRAMES";
            return replay;
        }
        replay.runs.push_back(run);
    }
    if (replay.runs.empty()) replay.error = "no runs";
    return replay;
}
