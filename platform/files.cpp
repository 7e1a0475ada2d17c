// Asset lookup through PhysicsFS (loose files under the data folder, then the zip pack, then the
// program's directory; the earlier mount wins), and the ini reader behind LunaProfile::ReadInt.
#include <physfs.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/internal.h"

namespace platform {

namespace {

// Finds and reads the game's assets and looks up numbers in ini files. The first MountPack starts
// PhysicsFS, and each call appends its sources to the search path; readAsset goes through that
// path, or reads plain files as long as PhysicsFS is not up. This flag ties them together:
// MountPack sets it, and shutdownFiles clears it along with the mounts. LunaProfile::ReadInt
// stands apart, opening its path directly and reading the file anew on each call.
bool g_physfsUp = false;

// Lets a unique_ptr close the file on every way out of readAsset; it is not called for a null
// pointer.
struct FileCloser {
    void operator()(PHYSFS_File* f) const { PHYSFS_close(f); }
};

// Joins a relative path to the current directory, so that a mount does not depend on later
// directory changes: "data" in /opt/game becomes "/opt/game/data". The text is not normalised, so
// ".." stays.
std::string absolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buffer[4096];
    const std::string cwd = getcwd(buffer, sizeof buffer) ? buffer : ".";
    return cwd + "/" + path;
}

// PhysicsFS names use '/' and no "./" in front.
std::string assetName(const char* name) {
    // Backslashes are turned first, so that a leading ".\" is recognised as well: ".\gfx\a.png"
    // becomes "./gfx/a.png" and then "gfx/a.png".
    std::string s(name);
    for (char& ch : s) {
        if (ch == '\\') ch = '/';
    }
    while (s.rfind("./", 0) == 0) s.erase(0, 2);
    return s;
}

// Reading the code also resets it, so ask once per failure and before any other PhysicsFS call.
const char* physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// Looks at the first four bytes only, so a shorter file, or an archive with other data in front,
// does not count.
bool isZip(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char magic[4] = {};
    const size_t got = std::fread(magic, 1, 4, f);
    std::fclose(f);
    // A local file header, or the end record of an empty archive.
    return got == 4 && magic[0] == 'P' && magic[1] == 'K' &&
           ((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6));
}

bool readPlainFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool readAsset(const char* name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const std::string path = assetName(name);
    if (!g_physfsUp) {
        // Nothing mounted: plain files relative to the current directory.
        if (readPlainFile(path, bytes)) return true;
        logLine("%s was not found", name);
        return false;
    }
    std::unique_ptr<PHYSFS_File, FileCloser> file(PHYSFS_openRead(path.c_str()));
    if (!file) {
        logLine("%s was not found: %s", name, physfsError());
        return false;
    }
    const PHYSFS_sint64 length = PHYSFS_fileLength(file.get());
    // PhysicsFS gives -1 for a length it cannot tell. The buffer is sized beforehand, so that
    // counts as a failure.
    bool ok = length >= 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(length));
        // A short read is a failure too, while an empty file passes, with 0 bytes asked for and 0
        // read.
        ok = PHYSFS_readBytes(file.get(), bytes.data(), static_cast<PHYSFS_uint64>(length)) == length;
    }
    if (!ok) {
        logLine("%s could not be read: %s", name, physfsError());
        bytes.clear();
    }
    return ok;
}

void shutdownFiles() {
    if (g_physfsUp) PHYSFS_deinit();
    g_physfsUp = false;
}

}  // namespace platform

using namespace platform;

namespace LunaFile {

// Returns true if at least one source was mounted; a missing or unusable one is logged and the
// rest are still tried. A null or empty directory or pack name is passed over.
bool MountPack(int32_t, const char* directory, const char* packFile) {
    if (!g_physfsUp) {
        if (!PHYSFS_init(argv0())) {
            logLine("The file system could not start: %s", physfsError());
            return false;
        }
        g_physfsUp = true;
        PHYSFS_permitSymbolicLinks(0);
    }
    bool any = false;
    if (directory && *directory) {
        const std::string dir = absolutePath(directory);
        // The last argument appends to the search path, so the order of the mounts here is the
        // order of preference.
        if (PHYSFS_mount(dir.c_str(), nullptr, 1)) {
            any = true;
        } else {
            logLine("The folder %s could not be mounted: %s", dir.c_str(), physfsError());
        }
    }
    if (packFile && *packFile) {
        const std::string pack = absolutePath(packFile);
        // Running without a pack is an ordinary case, so it gets its own message ahead of the zip
        // check, which would also fail.
        if (access(pack.c_str(), F_OK) != 0) {
            logLine("No pack %s; assets come from the folders", pack.c_str());
        } else if (!isZip(pack)) {
            logLine("The pack %s is not a zip archive and was skipped", pack.c_str());
        } else if (PHYSFS_mount(pack.c_str(), nullptr, 1)) {
            any = true;
        } else {
            logLine("The pack %s could not be mounted and was skipped: %s", pack.c_str(), physfsError());
        }
    }
    const std::string program = programDirectory();
    if (PHYSFS_mount(program.c_str(), nullptr, 1)) {
        any = true;
    } else {
        logLine("The program's folder %s could not be mounted: %s", program.c_str(), physfsError());
    }
    return any;
}

}  // namespace LunaFile

namespace LunaProfile {

namespace {

// Narrows a half-open range from both ends; a blank line ends with a equal to b and gives an empty
// string. It also removes the carriage return that getline leaves on lines with Windows endings.
std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

bool sameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The leading decimal integer of a value, with an optional sign; 0 when it has none.
int32_t leadingInt(const std::string& value) {
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int64_t n = 0;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
        n = n * 10 + (value[i++] - '0');
        // Held at this limit after each digit, so that a long run of digits cannot overflow n.
        if (n > 0xFFFFFFFFll) n = 0xFFFFFFFFll;
    }
    // Going through uint32_t lets values written as unsigned keep their bits: "4294967295" gives
    // -1. "-5" gives -5 and "12abc" gives 12.
    return static_cast<int32_t>(static_cast<uint32_t>(negative ? -n : n));
}

}  // namespace

// The first matching key with a value decides. The default comes back for a null argument, an
// unreadable file, a missing key or an empty value. Section and key names are compared without
// regard to case.
int32_t ReadInt(const char* section, const char* key, int32_t def, const char* path) {
    if (!section || !key || !path) return def;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Paths put together the Windows way name the same file with '/'.
        std::string slashed(path);
        for (char& ch : slashed) {
            if (ch == '\\') ch = '/';
        }
        in.open(slashed, std::ios::binary);
        if (!in) return def;
    }
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            // "[ Video ]" matches "video", and text after the bracket is ignored. A heading
            // without its closing bracket ends the current section and opens none.
            inSection = close != std::string::npos && sameName(trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos || !sameName(trim(t.substr(0, eq)), key)) continue;
        std::string value = trim(t.substr(eq + 1));
        // Strips one pair of equal quotes, so "12" in quotes reads as 12. The length check keeps a
        // lone quote from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // An empty value means the default, but one without leading digits, such as "abc", gives
        // 0.
        if (value.empty()) return def;
        return leadingInt(value);
    }
    return def;
}

}  // namespace LunaProfile
