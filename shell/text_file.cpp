// Replacing a text file in one step: write a temporary file of its own beside it, flush it to the
// disk, rename it over the old one, then flush the folder so that the new name survives a power
// cut. rename() within one folder is atomic, so readers see either file whole.
#include "shell/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Links are followed at most this far, as the kernel does.
constexpr int32_t MAX_LINK_HOPS = 40;

class cFd {
public:
    explicit cFd(int fd) : fd_(fd) {}
    ~cFd() {
        if (fd_ >= 0) close(fd_);
    }
    cFd(const cFd&) = delete;
    cFd& operator=(const cFd&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reported a failed write.
    bool closeNow() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

// A write past the file-size limit raises SIGXFSZ, which ends the program unless it is ignored;
// ignored, the write just fails with EFBIG and the old file stays.
class cFileSizeSignalIgnored {
public:
    cFileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~cFileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
    cFileSizeSignalIgnored(const cFileSizeSignalIgnored&) = delete;
    cFileSizeSignalIgnored& operator=(const cFileSizeSignalIgnored&) = delete;

private:
    struct sigaction saved_ {};
};

std::string parentDirectory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only the immediate parent is made: the game's files lie at most one folder deep.
void makeParentDirectory(const std::string& path) {
    const std::string dir = parentDirectory(path);
    if (dir == "." || dir == "/") return;
    mkdir(dir.c_str(), 0777);  // fails harmlessly when it exists; the opens below tell the rest
}

// The file a write of path lands in: path with the links of its last part followed, also a link
// to a file that does not exist yet. False for a loop of links.
bool followLinks(const std::string& path, std::string* target) {
    *target = path;
    for (int32_t hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat info {};
        if (lstat(target->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = readlink(target->c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) return false;
        link.resize(static_cast<size_t>(length));
        *target = link[0] == '/' ? link : parentDirectory(*target) + "/" + link;
    }
    return false;
}

mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAllAt(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The plain rewrite, for a writable file in a folder that takes no new file. What can be known
// to fail is refused before any old text is lost: a size limit (which cuts a write short even
// inside the old file's length) and a full disk (the room is claimed first).
bool rewriteInPlace(int fd, const std::string& text) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        text.size() > limit.rlim_cur) {
        return false;
    }
    if (!text.empty() && fallocate(fd, 0, 0, static_cast<off_t>(text.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        return false;
    }
    return writeAllAt(fd, text) && ftruncate(fd, static_cast<off_t>(text.size())) == 0 && fsync(fd) == 0;
}

void syncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems cannot sync a folder; the rename stands all the same
    close(fd);
}

}  // namespace

int openPlainFileForReading(const char* path, std::string* why) {
    why->clear();
    // Without O_NONBLOCK a named pipe would hold the open until something writes to it.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) *why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a plain file";
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool writeTextFileReplacing(const std::string& path, const std::vector<std::string>& lines) {
    const cFileSizeSignalIgnored signalIgnored;
    makeParentDirectory(path);
    std::string target;
    if (!followLinks(path, &target)) return false;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";

    struct stat info {};
    const bool exists = lstat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return false;
    cFd old(exists ? open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    if (exists && (old.get() < 0 || fstat(old.get(), &info) != 0 || !S_ISREG(info.st_mode))) return false;

    const std::string dir = parentDirectory(target);
    std::string temp = dir + "/." + baseName(target) + ".XXXXXX";
    cFd fresh(mkostemp(temp.data(), O_CLOEXEC));
    if (fresh.get() < 0) return exists && rewriteInPlace(old.get(), text);
    // Only root can hand the new file the old one's owner; the player's own file has it already.
    [[maybe_unused]] const int owned = exists ? fchown(fresh.get(), info.st_uid, info.st_gid) : 0;
    bool written = fchmod(fresh.get(), exists ? info.st_mode & 07777 : creationMode()) == 0;
    written = written && writeAllAt(fresh.get(), text) && fsync(fresh.get()) == 0;
    written = fresh.closeNow() && written;
    if (!written) {
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temp.c_str());
        // A sticky folder lets no one replace another's file, which may still be writable itself.
        return exists && (error == EPERM || error == EACCES) && rewriteInPlace(old.get(), text);
    }
    syncDirectory(dir);
    return true;
}
