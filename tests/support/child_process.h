// Running part of a test in a child process of its own: under a limit (file size) or as an
// ordinary user, neither of which the test program itself should take on.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

// Runs fn in a forked child, which then ends at once (no exit handlers of the test program), and
// gives the child's wait status. A child that does not end within seconds is killed.
int runInChild(const std::function<void()>& fn, int32_t seconds = 30);

// True when the child ended by itself with exit code 0, not by a signal.
bool endedNormally(int status);

// An ordinary user for tests of permissions, which root would bypass: nobody (65534) when the tests
// run as root, else the user they run as.
class cOrdinaryUser {
public:
    cOrdinaryUser();
    // Hands path to the user (when the tests run as root), so that it can work in it.
    void own(const std::string& path) const;
    // Runs fn in a child as the user; its wait status. False, with no run, when the child could not
    // become the user (a container that maps no other user); the test then skips.
    bool run(const std::function<void()>& fn, int* status) const;

private:
    uid_t uid_;
    gid_t gid_;
};
