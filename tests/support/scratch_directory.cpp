// Scratch directories and file fixtures for tests.
#include "tests/support/scratch_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// The current directory is read in the initializer list, before the body changes it; the
// destructor needs that value to go back.
cScratchDirectory::cScratchDirectory() : previous_(fs::current_path().string()) {
    std::string pattern = (fs::temp_directory_path() / "quillory-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the name is only final, and fit to copy to path_,
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    fs::current_path(path_);
}

cScratchDirectory::~cScratchDirectory() {
    std::error_code ignored;
    // Steps out before deleting, so the process is not left standing in a removed directory.
    fs::current_path(previous_, ignored);
    // A test may have left something read-only; make it removable first.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives an empty string for a file that cannot be opened as well as for an empty one; fileExists
// tells a missing file apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path) { return fs::exists(path); }

// Each folder is looked up on its own, and the first root that has it wins: with stage/ in the
// source tree but data/ only in the runnable tree, each comes from its own root. Files already in
// the target are kept, and a folder found in neither root is still created, empty.
void layOutGameDirectory(const std::string& directory) {
    for (const char* part : {"data", "stage", "save"}) {
        const fs::path target = fs::path(directory) / part;
        fs::create_directories(target);
        for (const char* root : {QUILLORY_SOURCE_DIR, QUILLORY_GAME_DIR}) {
            const fs::path source = fs::path(root) / part;
            std::error_code missing;
            if (!fs::is_directory(source, missing)) continue;
            fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::skip_existing);
            break;
        }
    }
}
