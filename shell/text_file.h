// The game's own small text files (save.dat, vol.dat, KeyMap.ini, the stage files): opened for
// reading without waiting on a named pipe, and rewritten whole so that a failed write never costs
// the old file.
#pragma once

#include <string>
#include <vector>

// Opens path for reading. -1 when it cannot be opened or is not a plain file; *why then says what
// happened (empty when there is simply no such file).
int openPlainFileForReading(const char* path, std::string* why);

// Writes each line followed by CR LF in place of the file at path, following symbolic links to the
// real file. The new text goes to a temporary file of its own beside that file and is renamed over
// it once all of it is on the disk; when that folder cannot take the temporary file but the file
// itself can be written, the file is rewritten in place. A file that exists and cannot be opened
// for writing, or is no plain file, gets nothing. Creates the file's folder when it is missing.
// False when anything failed; the old file is then whole and no temporary file is left behind.
bool writeTextFileReplacing(const std::string& path, const std::vector<std::string>& lines);
