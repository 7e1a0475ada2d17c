// The files under ./save: records, par values, volumes and stage titles, read as the game reads
// them and written so that a failed write never costs the old file.
#include "shell/saved_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "play/play_state.h"
#include "tests/support/child_process.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace {

// Puts real files into a save folder, runs the loaders on them and compares the global tables they
// fill; for the writers it goes the other way and reads back the bytes. The paths are relative, so
// the scratch directory has to be current before anything touches them. The tables of file cases
// share one pattern: reset the globals, put the row's file in place, load, compare, so that no row
// can pass on what an earlier one left. The two tests at the end use no files and so run without
// the fixture.
class SavedData : public ::testing::Test {
protected:
    // The fixture object is built before this runs, so scratch_ has already changed the current
    // directory and the folder is made inside it.
    void SetUp() override {
        resetGameState();
        std::filesystem::create_directory("save");
    }
    void TearDown() override { resetGameState(); }
    cScratchDirectory scratch_;
};

std::string repeatLine(const std::string& line, int32_t times) {
    std::string text;
    for (int32_t i = 0; i < times; ++i) text += line;
    return text;
}

bool sameRecord(const StageRecord& a, const StageRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// first, second and last are compared with the records at index 0, 1 and 69; an empty {} expects a
// record of zeros.
struct SaveCase {
    const char* what;
    std::string file;  // empty: no file at all
    StageRecord first, second, last;
};

TEST_F(SavedData, SaveFileLinesFillRecordsInStageOrder) {
    const std::string full = repeatLine("1 1 1 1 1\n", 69) + "9 8 7 6 5";  // last line without LF
    // In the overlong row, 1 2 3 takes 5 characters and the 26 spaces fill it up to 31, so 4 and 5
    // fall behind the cut and their fields stay 0. In the row with the bad number, x stops the
    // line after 5, and the sevens behind it are not used.
    const SaveCase cases[] = {
        {"no file", "", {}, {}, {}},
        {"two numbers only", "3 1\n", {3, 1, 0, 0, 0}, {}, {}},
        {"CR LF line ends", "1 2 3 4 5\r\n6 7 8 9 10\r\n", {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {}},
        {"short file", "4 4 4 4 4\n", {4, 4, 4, 4, 4}, {}, {}},
        {"a bad number ends the line", "5 x 7 7 7\n-2 +3 0 0 0\n", {5, 0, 0, 0, 0}, {-2, 3, 0, 0, 0}, {}},
        {"an empty line changes nothing", "\n2 2 2 2 2\n", {}, {2, 2, 2, 2, 2}, {}},
        {"full file, last line without LF", full, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {9, 8, 7, 6, 5}},
        // Only the first 31 characters of a line count; the next line is still the next stage.
        {"overlong line",
         "1 2 3" + std::string(26, ' ') + "4 5\n6 6 6 6 6\n",
         {1, 2, 3, 0, 0},
         {6, 6, 6, 6, 6},
         {}},
        {"numbers beyond int32 are held at its limits",
         "99999999999 -99999999999\n",
         {INT32_MAX, INT32_MIN, 0, 0, 0},
         {},
         {}},
        {"lines after the 70th are never read", repeatLine("0 0 0 0 0\n", 70) + "5 5 5 5 5\n", {}, {}, {}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        // The file of the row before has to go, or a row without a file would read it. Removing a
        // missing file is no error.
        std::filesystem::remove("save/save.dat");
        if (!c.file.empty()) writeFile("save/save.dat", c.file);
        loadSaveData();
        EXPECT_TRUE(sameRecord(g_stageRecords[0], c.first));
        EXPECT_TRUE(sameRecord(g_stageRecords[1], c.second));
        EXPECT_TRUE(sameRecord(g_stageRecords[69], c.last));
    }
}

TEST_F(SavedData, SaveFileWrittenThenReadGivesTheSameTable) {
    // Each column gets its own formula, so swapped columns show: index 1 becomes 1 1 3 2 -1, and
    // index 69 becomes 69, 69 % 7 = 6, 207, 1 + 4 = 5 and -69.
    for (int32_t i = 0; i < STAGE_COUNT; ++i) g_stageRecords[i] = {i % 100, i % 7, i * 3, 1 + i % 5, -i};
    StageRecord written[STAGE_COUNT];
    std::memcpy(written, g_stageRecords, sizeof written);
    writeSaveData();

    const std::string text = readFile("save/save.dat");
    EXPECT_EQ(text.substr(0, 23), "0 0 0 1 0\r\n1 1 3 2 -1\r\n");
    EXPECT_EQ(text.substr(text.size() - 16), "69 6 207 5 -69\r\n");
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 70u);

    resetGameState();
    loadSaveData();
    EXPECT_EQ(std::memcmp(written, g_stageRecords, sizeof written), 0);
}

TEST_F(SavedData, RankFileGivesOneParValuePerLine) {
    writeFile("save/rank.dat", "12\r\n15 99\n\nx\n" + repeatLine("3\n", 65) + "40\n41\n");
    loadRankData();
    EXPECT_EQ(g_parTable[0], 12);
    EXPECT_EQ(g_parTable[1], 15);  // extra numbers on a line are ignored
    EXPECT_EQ(g_parTable[2], 0);   // an empty line leaves the default
    EXPECT_EQ(g_parTable[3], 0);
    EXPECT_EQ(g_parTable[68], 3);
    EXPECT_EQ(g_parTable[69], 40);  // the 71st line is never read
}

TEST_F(SavedData, VolumeFileIsReadAndWrittenAsOneLine) {
    struct VolumeCase {
        const char* file;  // nullptr: no file
        int32_t music, effects;
    };
    // A missing file and a file of no bytes both leave the default of 100. 55 alone sets the music
    // and leaves the effects at 100.
    const VolumeCase cases[] = {
        {nullptr, 100, 100}, {"40 70\n", 40, 70}, {"40 70", 40, 70},
        {"55\r\n", 55, 100}, {"", 100, 100},      {"250 -5\n", 250, -5},  // taken as they stand
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        resetGameState();
        std::filesystem::remove("save/vol.dat");
        if (c.file != nullptr) writeFile("save/vol.dat", c.file);
        loadVolume();
        EXPECT_EQ(g_playState.volume.bgmVolume, c.music);
        EXPECT_EQ(g_playState.volume.seVolume, c.effects);
    }
    g_playState.volume = {40, 70};
    writeVolume();
    EXPECT_EQ(readFile("save/vol.dat"), "40 70\r\n");
}

TEST_F(SavedData, WritesCreateTheSaveDirectoryWhenItIsMissing) {
    std::filesystem::remove_all("save");
    // tries is the first number of a line, so this 2 has to show at the start of the fourth line.
    // Five lines of 11 bytes make the 55 compared below.
    g_stageRecords[3].tries = 2;
    writeSaveData();
    g_playState.volume = {30, 0};
    writeVolume();
    EXPECT_EQ(readFile("save/save.dat").substr(0, 55),
              "0 0 0 0 0\r\n0 0 0 0 0\r\n0 0 0 0 0\r\n2 0 0 0 0\r\n0 0 0 0 0\r\n");
    EXPECT_EQ(readFile("save/vol.dat"), "30 0\r\n");
}

TEST_F(SavedData, FilesThatAreNoPlainFilesOrRunOnAreRefusedWithALogLine) {
    struct RefusalCase {
        const char* what;
        std::function<void()> make;  // puts save.dat in place
        const char* log;
        StageRecord first;
    };
    // The second line has 5000 characters, more than the 4096 the reader accepts. Record 0 is
    // filled before that line is met, and the twos after it must reach neither record 1 nor record
    // 2.
    const std::string runOn = "1 1 1 1 1\n" + std::string(5000, '7') + "\n2 2 2 2 2\n";
    const RefusalCase cases[] = {
        {"a link to /dev/zero",
         [] { std::filesystem::create_symlink("/dev/zero", "save/save.dat"); },
         "./save/save.dat could not be read: it is not a plain file\n",
         {}},
        {"a named pipe",
         [] { mkfifo("save/save.dat", 0644); },
         "./save/save.dat could not be read: it is not a plain file\n",
         {}},
        {"a folder",
         [] { std::filesystem::create_directory("save/save.dat"); },
         "./save/save.dat could not be read: it is a folder\n",
         {}},
        // The lines before the one that runs on are read; that one ends the reading.
        {"a line that runs on",
         [&] { writeFile("save/save.dat", runOn); },
         "./save/save.dat: line 2 is longer than 4096 bytes; the rest of the file is not read.\n",
         {1, 1, 1, 1, 1}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        c.make();
        // A load that waited on the pipe would never end.
        EXPECT_TRUE(endedNormally(runInChild(
            [] {
                std::freopen("/dev/null", "w", stdout);
                loadSaveData();
            },
            10)));
        testing::internal::CaptureStdout();
        // Loaded again in this process, because the child filled only its own copy of the globals
        // and that copy ended with it.
        loadSaveData();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        EXPECT_TRUE(sameRecord(g_stageRecords[0], c.first));
        EXPECT_TRUE(sameRecord(g_stageRecords[1], StageRecord{}));
        EXPECT_TRUE(sameRecord(g_stageRecords[2], StageRecord{}));
        // Takes away the link itself and not /dev/zero, and works on the pipe and the empty folder
        // too, so the next row can use the name.
        std::filesystem::remove("save/save.dat");
    }
}

TEST_F(SavedData, EveryFileLinkedToDevZeroLeavesItsDefaults) {
    for (const char* file : {"save/save.dat", "save/rank.dat", "save/vol.dat", "save/title.dat"}) {
        std::filesystem::create_symlink("/dev/zero", file);
    }
    testing::internal::CaptureStdout();
    loadSaveData();
    loadRankData();
    loadVolume();
    loadTitleData();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_stageRecords[0].tries, 0);
    EXPECT_EQ(g_parTable[0], 0);
    EXPECT_EQ(g_playState.volume.bgmVolume, 100);
    EXPECT_STREQ(g_stageTitles[0].name, "default");
}

TEST_F(SavedData, AWriteIntoASaveDirectoryThatIsAFileChangesNothing) {
    std::filesystem::remove_all("save");
    // With a plain file under the name save, the folder can neither be made nor written into; both
    // writers must return and leave the file's bytes alone.
    writeFile("save", "not a directory");
    writeSaveData();
    writeVolume();
    EXPECT_EQ(readFile("save"), "not a directory");
}

struct TitleCase {
    const char* what;
    std::string file;
    std::vector<std::pair<int32_t, std::pair<std::string, std::string>>> expected;  // index, name, text
};

TEST_F(SavedData, TitleFileGivesNamesAndDescriptions) {
    const std::string longName(100, 'n');
    const std::string longText(300, 't');
    // A double-byte character of code page 932 that would straddle the cut is left out whole.
    const std::string straddling = std::string(62, 'a') + "\x82\xa0" + "b";
    // The straddling name has 62 letters and then a character in bytes 63 and 64; a name is cut at
    // 63 bytes, so only half of it would fit, and the name ends at 62 instead. After A and B at
    // index 0 and 1, the empty line leaves index 2 to 6 at their default, and D starts world 2 at
    // index 7. The line of 512 characters fills nothing and ends the reading, so C never gets to
    // index 2.
    const TitleCase cases[] = {
        {"name and description",
         "Meadow Walk\nSecond Step\n",
         {{0, {"Meadow", "Walk"}}, {1, {"Second", "Step"}}}},
        {"backslash n breaks the description",
         "Name first\\nsecond\\n\n",
         {{0, {"Name", "first\r\nsecond\r\n"}}}},
        {"two spaces give an empty description", "Name  text\n", {{0, {"Name", ""}}}},
        {"a leading space gives an empty name", " text\n", {{0, {"", "text"}}}},
        {"CR LF line ends", "A b\r\nC d\r\n", {{0, {"A", "b"}}, {1, {"C", "d"}}}},
        {"a third token is ignored", "A b c\n", {{0, {"A", "b"}}}},
        {"a line without a space has a name only",
         "Lonely\nNext one\n",
         {{0, {"Lonely", ""}}, {1, {"Next", "one"}}}},
        {"the empty third line ends world 1",
         "A a\nB b\n\nD d\n",
         {{0, {"A", "a"}},
          {1, {"B", "b"}},
          {2, {"default", "default"}},
          {6, {"default", "default"}},
          {7, {"D", "d"}},
          {8, {"default", "default"}}}},
        {"overlong fields are cut at their size",
         longName + " " + longText + "\n",
         {{0, {longName.substr(0, 63), longText.substr(0, 255)}}}},
        {"a cut keeps double-byte characters whole", straddling + " x\n", {{0, {std::string(62, 'a'), "x"}}}},
        {"a line of 512 characters ends reading",
         "A a\n" + std::string(512, 'z') + "\nC c\n",
         {{0, {"A", "a"}}, {1, {"default", "default"}}, {2, {"default", "default"}}}},
        {"no file", "", {{0, {"default", "default"}}, {69, {"default", "default"}}}},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        std::filesystem::remove("save/title.dat");
        if (!c.file.empty()) writeFile("save/title.dat", c.file);
        loadTitleData();
        for (const auto& [index, texts] : c.expected) {
            EXPECT_EQ(std::string(g_stageTitles[index].name), texts.first) << "stage index " << index;
            EXPECT_EQ(std::string(g_stageTitles[index].description), texts.second) << "stage index " << index;
        }
    }
}

TEST_F(SavedData, TitleFileFillsAllSeventyStagesAndIgnoresTheRest) {
    std::string file;
    // Makes 71 lines, N0 D0 to N70 D70. No empty line ends a world early, and N70 has no entry
    // left to go to.
    for (int32_t i = 0; i < 71; ++i) file += "N" + std::to_string(i) + " D" + std::to_string(i) + "\n";
    writeFile("save/title.dat", file);
    loadTitleData();
    EXPECT_STREQ(g_stageTitles[0].name, "N0");
    EXPECT_STREQ(g_stageTitles[69].name, "N69");
    EXPECT_STREQ(g_stageTitles[69].description, "D69");
}

TEST(SplitString, CutsAtEverySeparatorAndKeepsEmptyPieces) {
    struct SplitCase {
        std::string text, separators;
        std::vector<std::string> pieces;
    };
    // Each separator found adds a piece, so two spaces between a and b give three, the middle one
    // empty, and the empty text gives one empty piece. The ideographic space is the bytes 81 40,
    // neither of them a plain space (20).
    const SplitCase cases[] = {
        {"", " ", {""}},
        {"whole", " ", {"whole"}},
        {"a b", " ", {"a", "b"}},
        {" a", " ", {"", "a"}},
        {"a ", " ", {"a", ""}},
        {"a  b", " ", {"a", "", "b"}},
        {"a,b;c", ",;", {"a", "b", "c"}},
        {"\x81\x40x y", " ", {"\x81\x40x", "y"}},  // the ideographic space is no separator
    };
    for (const SplitCase& c : cases) EXPECT_EQ(splitString(c.text, c.separators), c.pieces) << c.text;
}

TEST(StageRecordLookup, ClampsWorldAndStage) {
    struct LookupCase {
        int32_t world, stage, index;
    };
    // World is held to 1 to 10 and stage to 1 to 7; the index is (world - 1) * 7 + stage - 1. So
    // 12, 9 becomes 10, 7 and gives 69, and -5, 3 becomes 1, 3 and gives 2.
    const LookupCase cases[] = {{1, 1, 0}, {1, 7, 6},  {2, 1, 7},  {10, 7, 69}, {12, 9, 69},
                                {0, 0, 0}, {-5, 3, 2}, {3, 0, 14}, {3, 8, 20}};
    for (const LookupCase& c : cases) {
        EXPECT_EQ(getStageRecord(c.world, c.stage), &g_stageRecords[c.index]) << c.world << "-" << c.stage;
    }
}

}  // namespace
