// What the merge-gate bot does next with the board it sees.
#include <gtest/gtest.h>

#include "automation/bots/MergeGateBot.h"

namespace {

using automation::MergeGateBot;
using Gate = MergeGateBot::Gate;

struct BotCase {
    const char* what;
    MergeGateBot::Board board;
    bool moves;
    engine::Vec2 from, to;
};

class NextMove : public ::testing::TestWithParam<BotCase> {};

TEST_P(NextMove, FillsLanesThenRaisesTheLowestThenMerges) {
    const BotCase& c = GetParam();
    auto m = MergeGateBot::nextMove(c.board);
    ASSERT_EQ(m.has_value(), c.moves) << c.what;
    if (!m) return;
    EXPECT_EQ(m->from.x, c.from.x) << c.what;
    EXPECT_EQ(m->to.x, c.to.x) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, NextMove,
    ::testing::Values(
        BotCase{"the best merge-area gate goes to an empty lane",
                {{{{1, 0}, 1, false}, {{2, 0}, 3, false}, {{5, 0}, 2, true}}, {{9, 0}}},
                true,
                {2, 0},
                {9, 0}},
        BotCase{"a merge-area gate raises the lowest lane of its version",
                {{{{1, 0}, 2, false}, {{5, 0}, 2, true}, {{6, 0}, 3, true}, {{7, 0}, 2, true}}, {}},
                true,
                {1, 0},
                {5, 0}},
        BotCase{"two equal merge-area gates merge",
                {{{{1, 0}, 1, false}, {{2, 0}, 1, false}, {{5, 0}, 3, true}}, {}},
                true,
                {1, 0},
                {2, 0}},
        BotCase{"gates of the last version are never merged",
                {{{{1, 0}, 6, false}, {{2, 0}, 6, false}, {{5, 0}, 6, true}}, {}},
                false,
                {},
                {}},
        BotCase{"nothing on the merge area: nothing to do", {{{{5, 0}, 1, true}}, {{9, 0}}}, false, {}, {}}));

}  // namespace
