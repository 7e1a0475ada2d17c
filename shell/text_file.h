// Whole-file text writes for the files the player's choices live in (save.dat, vol.dat, KeyMap.ini):
// the new text goes to a temporary file beside the old one and is renamed over it only when all of
// it reached the disk, so a crash or a full disk leaves the old file whole.
#pragma once

#include <string>
#include <vector>

// Writes each line followed by CR LF. Creates the file's directory when it is missing. False when
// anything failed; the old file is then untouched and no temporary file is left behind.
bool writeTextFileReplacing(const std::string& path, const std::vector<std::string>& lines);

// The name of the temporary file a write of path goes through.
std::string replacingTempPath(const std::string& path);
