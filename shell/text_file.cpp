// Replacing a text file in one step: write a temporary file beside it, flush it to the disk, then
// rename it over the old one. rename() within one directory is atomic, so readers see either file.
#include "shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

std::string parentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash);
}

// Only the immediate parent is made: the game's files lie at most one folder deep.
void makeParentDirectory(const std::string& path) {
    const std::string dir = parentDirectory(path);
    if (dir.empty() || dir == ".") return;
    mkdir(dir.c_str(), 0777);  // fails harmlessly when it exists; the open below tells the rest
}

bool writeAll(FILE* file, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fwrite("\r\n", 1, 2, file) != 2) return false;
        if (std::fflush(file) != 0) return false;
    }
    return fsync(fileno(file)) == 0;
}

}  // namespace

std::string replacingTempPath(const std::string& path) { return path + ".tmp"; }

bool writeTextFileReplacing(const std::string& path, const std::vector<std::string>& lines) {
    makeParentDirectory(path);
    const std::string temp = replacingTempPath(path);
    // O_EXCL is not used: a temporary file left by a crash is simply written over.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    const bool written = writeAll(file, lines);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}
