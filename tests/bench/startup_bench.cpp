// Start-up: from the program's entry to its first presented frame, headless, and the memory the
// program holds while the title runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/luna_testing.h"

namespace {

// Resident memory of this process in kilobytes, from /proc/self/status.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number follows the six characters of the label; stol skips the blanks before it and
        // stops at the unit after it.
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

int runProgram() {
    char name[] = "quillory";
    char* argv[] = {name, nullptr};
    return lunaRunProgram(1, argv);
}

// The console log of the game would flood the benchmark's report.
class cQuietStdout {
public:
    // Text already buffered is flushed first so that it still reaches the real output, and a
    // duplicate of the descriptor is kept for the way back.
    cQuietStdout() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        std::freopen("/dev/null", "w", stdout);
    }
    // The flush must come before dup2, or the game's last buffered lines would land in the
    // benchmark's report.
    ~cQuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_ = -1;
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
    LunaTesting::UseHeadless();
    LunaTesting::SetProgramDirectory(QUILLORY_GAME_DIR);
    for (auto _ : state) {
        cQuietStdout quiet;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point firstFrame;
        // Returning false ends the run, so runProgram comes back after the first frame. The hook
        // refers to this iteration's firstFrame and is therefore set anew each time round.
        LunaTesting::SetFrameHook([&](int32_t framesRun) {
            if (framesRun < 1) return true;
            firstFrame = std::chrono::steady_clock::now();
            return false;
        });
        runProgram();
        // Only the span up to the first frame is reported; the shutdown inside runProgram is left
        // out, which is why the benchmark uses manual time.
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ResidentMemoryWhileTheTitleRuns(benchmark::State& state) {
    LunaTesting::UseHeadless();
    LunaTesting::SetProgramDirectory(QUILLORY_GAME_DIR);
    long resident = 0;
    for (auto _ : state) {
        cQuietStdout quiet;
        LunaTesting::SetFrameHook([&](int32_t framesRun) {
            if (framesRun < 120) return true;
            // Measured inside the hook, while the program still holds its memory; after runProgram
            // returns, the figure would be taken too late.
            resident = residentKilobytes();
            return false;
        });
        runProgram();
    }
    state.counters["resident_MB"] = static_cast<double>(resident) / 1024.0;
}
BENCHMARK(BM_ResidentMemoryWhileTheTitleRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
