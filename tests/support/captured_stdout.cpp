// Captures standard output at the descriptor, so that printf, puts and anything else writing to
// descriptor 1 lands in the file in the order written.
#include "tests/support/captured_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_directory.h"

cCapturedStdout::cCapturedStdout() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-stdout-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    path_ = pattern;
    std::fflush(stdout);
    savedFd_ = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

cCapturedStdout::~cCapturedStdout() {
    std::fflush(stdout);
    dup2(savedFd_, STDOUT_FILENO);
    close(savedFd_);
    unlink(path_.c_str());
}

std::string cCapturedStdout::text() {
    std::fflush(stdout);
    return readFile(path_);
}
