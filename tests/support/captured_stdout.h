// Standard output redirected into a file while it lives, for tests of the console log.
#pragma once

#include <string>

class cCapturedStdout {
public:
    cCapturedStdout();
    ~cCapturedStdout();
    cCapturedStdout(const cCapturedStdout&) = delete;
    cCapturedStdout& operator=(const cCapturedStdout&) = delete;

    // Everything written to standard output so far.
    std::string text();

private:
    std::string path_;
    int savedFd_ = -1;
};
