// Child processes for tests: forked, run, waited for; optionally as an ordinary user.
#include "tests/support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// The exit code of a child that could not become the ordinary user.
constexpr int NO_ORDINARY_USER = 77;

}  // namespace

int runInChild(const std::function<void()>& fn, int32_t seconds) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        fn();
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return status;
}

bool endedNormally(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

cOrdinaryUser::cOrdinaryUser() : uid_(getuid()), gid_(getgid()) {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    uid_ = nobody ? nobody->pw_uid : 65534;
    gid_ = nobody ? nobody->pw_gid : 65534;
}

void cOrdinaryUser::own(const std::string& path) const {
    if (geteuid() == 0 && lchown(path.c_str(), uid_, gid_) != 0) std::perror(path.c_str());
}

bool cOrdinaryUser::run(const std::function<void()>& fn, int* status) const {
    *status = runInChild([&] {
        if (geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setresgid(gid_, gid_, gid_) != 0 ||
                setresuid(uid_, uid_, uid_) != 0) {
                _exit(NO_ORDINARY_USER);
            }
        }
        // The test's folder must be reachable for the user, or nothing the test checks would run.
        struct stat here {};
        if (stat(".", &here) != 0) _exit(NO_ORDINARY_USER);
        fn();
    });
    return !(WIFEXITED(*status) && WEXITSTATUS(*status) == NO_ORDINARY_USER);
}
