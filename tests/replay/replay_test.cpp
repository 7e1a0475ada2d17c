// The shipped stages replayed from their recorded inputs through the whole play frame: each replay is
// the best solution we know, so it must clear its stage one move under the par of save/rank.dat, at
// rank 1. A replay that stops clearing means a stage or a rule changed; the tables that name and rank
// the stages are checked beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "menus/stage_select_state.h"
#include "play/play_state.h"
#include "play/stage_effects.h"
#include "shell/saved_data.h"
#include "tests/replay/replay_file.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/stage_fixture.h"

namespace {

// Plays each recorded stage through the play scene and checks the ending against the par table,
// then checks the tables and the replay parser on their own. recordedStages lists the replay
// files, and each becomes one StageReplay case that builds a fixture from the stage text, loads
// the pars and steps the runs in order. A stage without a replay gets no case there; ShippedTables
// catches it by going through each world and stage number.
constexpr int32_t STATE_CLEAR_POSE = 99;

std::string stageName(int32_t world, int32_t stage) {
    return std::to_string(world) + "-" + std::to_string(stage);
}

bool sourceFileExists(const std::string& relativePath) {
    return std::filesystem::exists(std::filesystem::path(QUILLORY_SOURCE_DIR) / relativePath);
}

struct ShippedStage {
    int32_t world = 0;
    int32_t stage = 0;
};

// GoogleTest finds this by argument lookup and prints a failing parameter as "1-3" instead of raw
// bytes.
void PrintTo(const ShippedStage& s, std::ostream* os) { *os << s.world << "-" << s.stage; }

// Every recorded replay "W-S.txt" of tests/replays, in world and stage order.
std::vector<ShippedStage> recordedStages() {
    std::vector<ShippedStage> stages;
    const std::filesystem::path dir = std::filesystem::path(QUILLORY_SOURCE_DIR) / "tests/replays";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        ShippedStage s;
        char tail = 0;
        const std::string stem = entry.path().stem().string();
        // The trailing %c catches leftover text: "1-2" converts two fields and is taken, while
        // "1-2b" converts three and is skipped. The directory gives its entries in no fixed order,
        // hence the sort below.
        if (std::sscanf(stem.c_str(), "%d-%d%c", &s.world, &s.stage, &tail) == 2) stages.push_back(s);
    }
    std::sort(stages.begin(), stages.end(), [](const ShippedStage& a, const ShippedStage& b) {
        return a.world != b.world ? a.world < b.world : a.stage < b.stage;
    });
    return stages;
}

class StageReplay : public ::testing::TestWithParam<ShippedStage> {};

TEST_P(StageReplay, ClearsAtRankOneInItsRecordedMoves) {
    const int32_t world = GetParam().world;
    const int32_t stage = GetParam().stage;
    ASSERT_TRUE(world >= 1 && world <= WORLDS && stage >= 1 && stage <= STAGES_PER_WORLD);
    const std::string name = stageName(world, stage);
    const std::string stageText = StageFixture::sourceFile("stage/" + name + ".dat");
    ASSERT_FALSE(stageText.empty()) << "stage/" << name << ".dat";
    const std::string replayText = StageFixture::sourceFile("tests/replays/" + name + ".txt");
    const Replay replay = parseReplay(replayText);
    ASSERT_EQ(replay.error, "") << "tests/replays/" << name << ".txt";
    // tools/write_pars.py takes the par from this count, so it must be what the replay really takes.
    int32_t headerMoves = -1;
    std::sscanf(replayText.c_str(), "# stage/%*d-%*d.dat: %d moves", &headerMoves);

    auto f = StageFixture::fromText(stageText, StageFixture::Run::Scene, "stage/" + name + ".dat");
    f.dir().write("save/rank.dat", StageFixture::sourceFile("save/rank.dat"));
    loadRankData();
    g_stageSelect.world = world;
    g_stageSelect.cursor = stage;
    const int32_t par = g_parTable[stageIndex(world, stage)];
    ASSERT_GT(par, 0) << "save/rank.dat has no par for " << name;
    ASSERT_EQ(f.count(TYPE_HEROINE), 1);
    ASSERT_GT(g_playState.starsLeft, 0) << "a stage without stars clears at once";

    for (const ReplayRun& run : replay.runs) {
        f.step(run.frames, run.keys);
        ASSERT_NE(g_playState.alive, 0) << "the heroine died in the run of line " << run.line;
    }

    EXPECT_EQ(g_playState.starsLeft, 0);
    EXPECT_EQ(f.count(TYPE_STAR), 0);
    EXPECT_EQ(g_playState.subState, PLAY_CLEARED);
    ASSERT_NE(f.heroine(), nullptr);
    EXPECT_EQ(f.heroine()->state, STATE_CLEAR_POSE);
    EXPECT_EQ(headerMoves, g_playState.moves) << "the first line names the moves it takes";
    // One move over the best is still rank 2: the par is the best known plus one.
    EXPECT_EQ(g_playState.moves, par - 1);
    EXPECT_EQ(rankForMoves(g_playState.moves, par), 1);
    EXPECT_EQ(rankForMoves(g_playState.moves + 1, par), 2);
}

// The parameter list is read from disk when the tests are registered, before a test body or
// fixture runs. Test names may hold only letters, digits and underscores, so stage 1-3 becomes
// "Stage1_3".
INSTANTIATE_TEST_SUITE_P(Shipped, StageReplay, ::testing::ValuesIn(recordedStages()),
                         [](const ::testing::TestParamInfo<ShippedStage>& info) {
                             return "Stage" + std::to_string(info.param.world) + "_" +
                                    std::to_string(info.param.stage);
                         });

TEST(ShippedTables, EveryStageHasANameAParAndAReplay) {
    cScratchDirectory dir;
    resetGameState();
    std::filesystem::create_directories("save");
    writeFile("save/title.dat", StageFixture::sourceFile("save/title.dat"));
    writeFile("save/rank.dat", StageFixture::sourceFile("save/rank.dat"));
    loadTitleData();
    loadRankData();

    int32_t lines = 0;
    // Counts line feeds, so the last line must end with one too.
    for (char c : StageFixture::sourceFile("save/rank.dat")) lines += c == '\n';
    EXPECT_EQ(lines, STAGE_COUNT) << "save/rank.dat holds one line per stage";

    int32_t shipped = 0;
    for (int32_t world = 1; world <= WORLDS; ++world) {
        for (int32_t stage = 1; stage <= STAGES_PER_WORLD; ++stage) {
            const std::string name = stageName(world, stage);
            const int32_t index = stageIndex(world, stage);
            const bool exists = sourceFileExists("stage/" + name + ".dat");
            shipped += exists;
            // Comparing the two truths fails in both directions: for a stage file without a par
            // and for a par without a stage file. The replay is held to the same rule below.
            EXPECT_EQ(exists, g_parTable[index] > 0) << name << ": a stage file goes with a par";
            const bool replayed = sourceFileExists("tests/replays/" + name + ".txt");
            EXPECT_EQ(exists, replayed) << name << ": and a replay";
            if (!exists) continue;
            // "default" is what a title entry holds when the title file gave it nothing, so both
            // it and an empty text mean a missing title.
            EXPECT_STRNE(g_stageTitles[index].name, "default") << name;
            EXPECT_STRNE(g_stageTitles[index].name, "") << name;
            EXPECT_STRNE(g_stageTitles[index].description, "default") << name;
            EXPECT_STRNE(g_stageTitles[index].description, "") << name;
        }
    }
    EXPECT_GE(shipped, STAGES_PER_WORLD) << "world 1 is shipped whole";
}

// Every replay earns rank 1, so the replays alone must open all ten worlds: six clears a world for
// worlds 1 to 9, and twenty stages of those ranked 1 or 2 for world 10.
TEST(ShippedTables, TheReplaysOpenEveryWorld) {
    resetGameState();
    for (const ShippedStage& s : recordedStages()) {
        StageRecord& record = g_stageRecords[stageIndex(s.world, s.stage)];
        record.tries = record.clears = record.bestRank = 1;
    }
    countOpenWorlds(&g_stageSelect);
    EXPECT_EQ(g_stageSelect.worldsOpen, WORLDS);
}

TEST(ReplayFile, ReadsRunsAndRefusesWhatIsNotOne) {
    const Replay good = parseReplay("# a comment\nRIGHT 31\n\n- 2   # trailing\nSQUARE+UP 1\n");
    ASSERT_EQ(good.error, "");
    ASSERT_EQ(good.runs.size(), 3u);
    EXPECT_EQ(good.runs[0].keys, Keys{key::RIGHT});
    EXPECT_EQ(good.runs[0].frames, 31);
    EXPECT_TRUE(good.runs[1].keys.empty());
    EXPECT_EQ(good.runs[2].keys, (Keys{key::SQUARE, key::UP}));
    EXPECT_EQ(good.runs[2].line, 5);
    EXPECT_EQ(good.frames(), 34);

    for (const char* bad :
         {"RIGHT\n", "RIGHT 0\n", "RIGHT -3\n", "JUMP 2\n", "UP+ 2\n", "UP 2 3\n", "", "# only\n"}) {
        EXPECT_NE(parseReplay(bad).error, "") << bad;
    }
    EXPECT_EQ(parseReplay("UP 2\nLEFT x\n").error.rfind("line 2", 0), 0u);
}

}  // namespace
