// What the merge-gate bot does next with the board it sees.
#include <gtest/gtest.h>

#include "automation/bots/MergeGateBot.h"
#include "tests/game/core/NextMoveCase.h"

namespace {

using automation::MergeGateBot;
using Gate = MergeGateBot::Gate;
using BotCase = gametest::NextMoveCase<MergeGateBot::Board>;

// Each case lists gates as position, version and whether it is on a lane, then the empty lanes,
// then whether a move is expected and the x it goes from and to.
class NextMove : public ::testing::TestWithParam<BotCase> {};

TEST_P(NextMove, FillsLanesThenRaisesTheLowestThenMerges) {
    gametest::expectNextMove<MergeGateBot>(GetParam());
}

// The first case sends version 3 at x 2 to the empty lane at x 9, passing over version 1. In the
// second, lanes 5 and 7 both match version 2 and the first listed wins.
INSTANTIATE_TEST_SUITE_P(
    Boards, NextMove,
    ::testing::Values(
        BotCase{"the best merge-area gate goes to an empty lane",
                {{{{1, 0}, 1, false}, {{2, 0}, 3, false}, {{5, 0}, 2, true}}, {{9, 0}}},
                true,
                2,
                9},
        BotCase{"a merge-area gate raises the lowest lane of its version",
                {{{{1, 0}, 2, false}, {{5, 0}, 2, true}, {{6, 0}, 3, true}, {{7, 0}, 2, true}}, {}},
                true,
                1,
                5},
        BotCase{"two equal merge-area gates merge",
                {{{{1, 0}, 1, false}, {{2, 0}, 1, false}, {{5, 0}, 3, true}}, {}},
                true,
                1,
                2},
        BotCase{"gates of the last version are never merged",
                {{{{1, 0}, 6, false}, {{2, 0}, 6, false}, {{5, 0}, 6, true}}, {}},
                false,
                0,
                0},
        BotCase{"nothing on the merge area: nothing to do", {{{{5, 0}, 1, true}}, {{9, 0}}}, false, 0, 0}));

}  // namespace
