// The stage search plays the game's own frames: on a corridor where the copying shadow stands in
// the way, the only way through is to walk into a wall so that the shadow alone steps into the
// niche, a walk that counts no move.
#include "tools/stage_search/stage_search.h"

#include <gtest/gtest.h>

#include "tests/support/stage_fixture.h"

TEST(StageSearch, FindsTheFewestMovesThroughTheGameAndSaysWhatItProved) {
    StageFixture f({"1 1 1 10 1 1", "1 10 10 10 10 1", "1 1 1 1 1 1"}, {"", "20 100 110 20 103"});
    SearchOptions walksOnly;
    walksOnly.turns = walksOnly.circle = walksOnly.triangle = false;
    const SearchResult result = searchStage(f.stagePath(), walksOnly);
    ASSERT_EQ(result.error, "");
    ASSERT_TRUE(result.found);
    EXPECT_TRUE(result.exhaustive);
    EXPECT_FALSE(result.freeRunning);
    EXPECT_EQ(result.moves, 3);
    const std::string text = replayText("test", result);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "# stage/test.dat: 3 moves, fewest, proved by tools/stage_search (walks, each from rest)");
    EXPECT_NE(text.find("UP 11           # row 1 column 2, blocked: no move counted"), std::string::npos)
        << text;
}
