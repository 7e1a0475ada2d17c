// A fewest-moves search that plays the game's own object passes: every node is the whole object
// list at rest between two of the heroine's actions, every edge one action played frame by frame.
// The frames are deterministic, so a path found is a replay that clears the stage.
//
// Call with the platform booted and the default key map applied (tools/stage_search/main.cpp does
// both; the tests' stage fixture does too). The search replaces g_objectList and g_playState.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SearchOptions {
    int32_t maxMoves = 60;          // no path of more moves is followed
    int64_t maxStates = 3'000'000;  // the search gives up (not exhaustive) past this many states
    int32_t waitFrames = 0;         // > 0: also a wait of this many frames; default 10 with enemies
    bool turns = true;              // SQUARE + a direction
    bool circle = true;
    bool triangle = true;
    bool progress = false;  // a line on stderr at every move count reached
};

// One run of held keys, as a line of a replay file: "RIGHT 11", "SQUARE+UP 1", "- 2".
struct SearchRun {
    std::string keys;
    int32_t frames = 0;
    std::string comment;
};

struct SearchResult {
    bool found = false;
    bool exhaustive = false;   // every state within maxMoves was expanded or the fewest was proved
    bool freeRunning = false;  // the stage has things that move on their own: a proof is out of reach
    int32_t moves = 0;
    int64_t states = 0;      // distinct states at rest that were reached
    int32_t waitFrames = 0;  // the wait action used, 0 when none
    std::string actionsConsidered;
    std::vector<SearchRun> runs;
    std::string error;  // the stage could not be loaded, or the found path did not replay
};

SearchResult searchStage(const std::string& stagePath, const SearchOptions& options);

// The replay file for a result: the first line names the stage, the moves and what was proved.
std::string replayText(const std::string& stageName, const SearchResult& result);
