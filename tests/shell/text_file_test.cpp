// The rewrite of the files the player's choices live in (save.dat, vol.dat, KeyMap.ini): the old
// file stays whole whatever fails, its permissions and links are respected, and two writers at once
// never mix their texts.
#include "shell/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "play/play_state.h"
#include "shell/input.h"
#include "shell/saved_data.h"
#include "tests/support/child_process.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Runs the three writers of the player's files under conditions that make a rewrite fail or go
// astray, and checks whether the old text or the new one is there afterwards. The fixture fills
// the globals with values whose text starts with newStart, while a file made beforehand holds OLD,
// so the first bytes tell the two apart. Size limits and a change of user are set in a child
// process, since they would stay with the test program. Folders are listed after the writes to
// show that no extra file stays behind.
struct Writer {
    const char* path;
    const char* folder;
    std::function<void()> write;
    const char* newStart;  // how the file starts after changeEverything and the write
};

const Writer WRITERS[] = {
    {"save/save.dat", "save", [] { writeSaveData(); }, "99 99 999 5 999\r\n"},
    {"save/vol.dat", "save", [] { writeVolume(); }, "10 20\r\n"},
    {"KeyMap.ini", ".", [] { writeKeyMap(); }, "[PLAYER1]\r\nCIRCLE=255\r\n"},
};

const std::string OLD = "old contents\r\n";

void changeEverything() {
    for (StageRecord& r : g_stageRecords) r = {99, 99, 999, 5, 999};
    g_playState.volume = {10, 20};
    std::memset(g_keyCodes, 255, sizeof g_keyCodes);
    std::memset(g_padButtons, 255, sizeof g_padButtons);
}

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
    return names;
}

// Follows links, so for a linked file this is the target's mode. A file that cannot be looked up
// gives 0, the same as mode 000.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class Rewrite : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        fs::create_directory("save");
        changeEverything();
    }
    void TearDown() override { resetGameState(); }
    cScratchDirectory scratch_;
};

TEST_F(Rewrite, ThePermissionsOfTheFileAndItsFolderAreRespected) {
    const cOrdinaryUser user;
    struct Case {
        const char* what;
        int fileMode;  // -1: no file
        mode_t folderMode;
        bool sizeLimit;
        bool rewritten;
    };
    // Replacing a file by a new one needs rights on the folder only, so the first two rows show
    // that the file's own mode counts as well. In a folder of mode 0555 no second file can be
    // made, which leaves writing into the old one.
    const Case cases[] = {
        {"a read-only file gets nothing", 0444, 0755, false, false},
        {"a file of mode 000 gets nothing", 0000, 0755, false, false},
        {"a writable file in a read-only folder is rewritten in place", 0644, 0555, false, true},
        {"a read-only folder takes no new file", -1, 0555, false, false},
        {"in place, a size limit refuses the write before the old text goes", 0644, 0555, true, false},
    };
    user.own(scratch_.path());
    user.own("save");
    for (const Writer& w : WRITERS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.path) + ": " + c.what);
            fs::remove(w.path);
            if (c.fileMode >= 0) {
                writeFile(w.path, OLD);
                user.own(w.path);
                chmod(w.path, mode_t(c.fileMode));
            }
            // Set only after the file is in place: when the tests do not run as root, a folder of
            // mode 0555 would refuse it.
            chmod(w.folder, c.folderMode);
            int status = 0;
            const bool ran = user.run(
                [&] {
                    if (c.sizeLimit) {
                        const rlimit limit{4, 4};
                        setrlimit(RLIMIT_FSIZE, &limit);
                    }
                    w.write();
                },
                &status);
            // Opened again before the skip and the checks, so that the file can be removed
            // whichever way the row ends.
            chmod(w.folder, 0755);
            if (!ran) GTEST_SKIP() << "no ordinary user to run as";
            EXPECT_TRUE(endedNormally(status)) << "status " << status;
            if (c.fileMode < 0) {
                EXPECT_FALSE(fileExists(w.path));
                continue;
            }
            if (c.rewritten) {
                EXPECT_TRUE(startsWith(readFile(w.path), w.newStart));
            } else {
                EXPECT_EQ(readFile(w.path), OLD);
            }
            EXPECT_EQ(modeOf(w.path), mode_t(c.fileMode));
        }
        // The last row leaves its file, so save holds that one; for KeyMap.ini it is empty, as the
        // earlier writers' files are gone. One more entry would be a leftover.
        EXPECT_EQ(entries("save").size(), std::string(w.folder) == "save" ? 1u : 0u);
        fs::remove(w.path);
    }
}

TEST_F(Rewrite, ALinkedFileGetsTheTextAndKeepsItsModeAndTheLink) {
    fs::create_directory("elsewhere");
    for (const Writer& w : WRITERS) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(w.path) + (targetExists ? "" : ", linked to no file yet"));
            const std::string name = fs::path(w.path).filename();
            const std::string real = "elsewhere/" + name;
            fs::remove(real);
            if (targetExists) {
                writeFile(real, OLD);
                chmod(real.c_str(), 0640);
            }
            fs::remove(w.path);
            // A relative link is resolved from the folder it lies in: save/vol.dat has to point to
            // ../elsewhere/vol.dat, KeyMap.ini to elsewhere/KeyMap.ini.
            fs::create_symlink(std::string(w.folder) == "save" ? "../" + real : real, w.path);
            w.write();
            EXPECT_TRUE(fs::is_symlink(w.path));
            EXPECT_TRUE(startsWith(readFile(real), w.newStart));
            if (targetExists) {
                EXPECT_EQ(modeOf(real), 0640u);
            }
            EXPECT_EQ(entries("elsewhere"), std::set<std::string>{name});
            fs::remove(real);
            fs::remove(w.path);
        }
    }
    EXPECT_TRUE(entries("save").empty());
}

TEST_F(Rewrite, AFileSizeLimitFailsTheWriteWithoutEndingTheGame) {
    for (const Writer& w : WRITERS) {
        SCOPED_TRACE(w.path);
        writeFile(w.path, OLD);
        const int status = runInChild([&] {
            // The default action of SIGXFSZ ends the process, so the child exits with 0 only if
            // the write itself deals with the signal. OLD and the new texts are all longer than
            // the 4 bytes allowed.
            signal(SIGXFSZ, SIG_DFL);  // as the game starts, whatever the test program does
            const rlimit limit{4, 4};
            setrlimit(RLIMIT_FSIZE, &limit);
            w.write();
        });
        EXPECT_TRUE(endedNormally(status)) << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "");
        EXPECT_EQ(readFile(w.path), OLD);
        // With room to spare the same write goes through.
        w.write();
        EXPECT_TRUE(startsWith(readFile(w.path), w.newStart));
        fs::remove(w.path);
    }
    EXPECT_TRUE(entries("save").empty());
}

TEST_F(Rewrite, AFileThatIsNoPlainFileGetsNothing) {
    for (const Writer& w : WRITERS) {
        SCOPED_TRACE(w.path);
        ASSERT_EQ(mkfifo(w.path, 0644), 0);
        // Opened for writing, a named pipe would wait for a reader; replaced, it would be gone.
        EXPECT_TRUE(endedNormally(runInChild(w.write, 10)));
        EXPECT_TRUE(fs::is_fifo(w.path));
        fs::remove(w.path);
        fs::create_directory(w.path);
        w.write();
        EXPECT_TRUE(fs::is_directory(w.path));
        EXPECT_TRUE(fs::is_empty(w.path));
        fs::remove(w.path);
    }
    EXPECT_TRUE(entries("save").empty());
}

TEST_F(Rewrite, TwoGamesSavingAtOnceLeaveOneWholeFile) {
    // Lines of different lengths, so that any mix of the two shows.
    auto saveAs = [](int32_t value) {
        return [value] {
            for (StageRecord& r : g_stageRecords) r = {value, value, value, value, value};
            for (int32_t round = 0; round < 40; ++round) writeSaveData();
        };
    };
    std::string one, twentyTwo;
    for (int32_t i = 0; i < STAGE_COUNT; ++i) {
        one += "1 1 1 1 1\r\n";
        twentyTwo += "22 22 22 22 22\r\n";
    }
    // Empties the buffers first, so that no child carries a copy of unwritten output and prints it
    // a second time.
    std::fflush(nullptr);
    const pid_t first = fork();
    if (first == 0) {
        saveAs(1)();
        _exit(0);
    }
    const pid_t second = fork();
    if (second == 0) {
        saveAs(22)();
        _exit(0);
    }
    int32_t mixed = 0;
    int running = 2;
    while (running > 0) {
        const std::string text = readFile("save/save.dat");
        // The save folder starts empty, so an empty text before the first save is no mixture.
        // Whole texts are 70 lines of 11 bytes or 70 of 16.
        mixed += !text.empty() && text != one && text != twentyTwo;
        // waitpid gives 0 while a child runs, its id once when it has ended and -1 from then on,
        // so each child lowers the count once.
        for (pid_t child : {first, second}) running -= waitpid(child, nullptr, WNOHANG) == child;
    }
    EXPECT_EQ(mixed, 0);
    const std::string last = readFile("save/save.dat");
    EXPECT_TRUE(last == one || last == twentyTwo);
    EXPECT_EQ(entries("save"), std::set<std::string>{"save.dat"});
}

}  // namespace
