// The rank of a clear against par, and which best rank the attempt keeps.
#include <gtest/gtest.h>

#include "play/stage_effects.h"

namespace {

struct RankCase {
    int32_t par, moves, rank;
};

TEST(MoveRank, RanksMovesAgainstPar) {
    const RankCase cases[] = {
        // par 10: a fifth of par is 2, so rank 3 is one move over par
        {10, 0, 1}, {10, 9, 1}, {10, 10, 2}, {10, 11, 3}, {10, 12, 4}, {10, 19, 4}, {10, 20, 5}, {10, 99, 5},
        // par 15: rank 3 spans two moves
        {15, 16, 3}, {15, 17, 3}, {15, 18, 4}, {15, 29, 4}, {15, 30, 5},
        // par 7: a fifth of par is 1, rank 3 cannot occur
        {7, 6, 1}, {7, 7, 2}, {7, 8, 4}, {7, 13, 4}, {7, 14, 5},
        // pars 1 to 4: the fifth is 0, the par itself still ranks 2
        {1, 0, 1}, {1, 1, 2}, {1, 2, 5}, {2, 2, 2}, {2, 3, 4}, {3, 3, 2}, {4, 3, 1}, {4, 4, 2}, {4, 7, 4},
        {4, 8, 5},
        // par 0, as when the par file is missing
        {0, 0, 2}, {0, 1, 5}, {0, 999, 5},
        // a par from a damaged file must not overflow
        {INT32_MAX, 5, 1}, {INT32_MAX, INT32_MAX, 2},
    };
    for (const RankCase& c : cases)
        EXPECT_EQ(rankForMoves(c.moves, c.par), c.rank) << "par " << c.par << ", moves " << c.moves;
}

struct BestRankCase {
    int32_t stored, working, rank, kept;
};

TEST(MoveRank, KeepsTheBetterOfStoredAndNewRank) {
    const BestRankCase cases[] = {
        {3, 3, 4, 3},  // worse than stored: unchanged
        {0, 0, 5, 5},  // nothing stored: any rank counts
        {5, 5, 2, 2},  // better than stored
        {2, 2, 2, 2},  // equal: unchanged
        {2, 2, 1, 1},  {1, 1, 1, 1}, {0, 0, 1, 1},
        {1, 1, 3, 1},  // a stored 1 is never lost
        // compared with the stored record, not with the working copy: a later draw after the record
        // was updated changes nothing
        {4, 4, 4, 4},
    };
    for (const BestRankCase& c : cases)
        EXPECT_EQ(bestRankAfterClear(c.rank, c.stored, c.working), c.kept)
            << "stored " << c.stored << ", rank " << c.rank;
}

}  // namespace
