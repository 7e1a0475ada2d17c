// A fresh directory of a test's own, made the current directory while it lives: the game's files
// (./save, KeyMap.ini, stage/) are relative to the current directory, and tests run in parallel.
#pragma once

#include <string>

class cScratchDirectory {
public:
    cScratchDirectory();
    ~cScratchDirectory();
    cScratchDirectory(const cScratchDirectory&) = delete;
    cScratchDirectory& operator=(const cScratchDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// Whole-file helpers for fixtures, byte for byte.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Copies the shipped data/, stage/ and save/ (from the source tree, else the runnable tree)
// into directory, so the whole program can run there.
void layOutGameDirectory(const std::string& directory);
