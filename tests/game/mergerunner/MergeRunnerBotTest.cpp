// What the runner-merge bot does next with the board it sees.
#include <gtest/gtest.h>

#include "automation/bots/MergeRunnerBot.h"
#include "tests/game/core/NextMoveCase.h"

namespace {

using automation::MergeRunnerBot;
using Piece = MergeRunnerBot::Piece;
using BotCase = gametest::NextMoveCase<MergeRunnerBot::Board>;

// Parameterised cases for the bot's choice of one move: each gives a board and the expected
// answer, and the shared helper checks the bot against it. A board lists its pieces as position,
// type, version and equipped flag, then its other spots. The expectation is whether there is a
// move, then the x of its start and of its end.
class RunnerNextMove : public ::testing::TestWithParam<BotCase> {};

TEST_P(RunnerNextMove, FeedsThenEquipsThenMerges) {
    gametest::expectNextMove<MergeRunnerBot>(GetParam());
}

// In the third case the piece at 3 could be equipped at 9, yet 2 goes to 1, so feeding comes
// before equipping.
INSTANTIATE_TEST_SUITE_P(
    Boards, RunnerNextMove,
    ::testing::Values(
        BotCase{"version 1 is not worth equipping", {{{{1, 0}, true, 1, false}}, {{9, 0}}}, false, 0, 0},
        BotCase{"a version 2 beats nothing equipped",
                {{{{1, 0}, true, 1, false}, {{2, 0}, true, 2, false}}, {{9, 0}}},
                true,
                2,
                9},
        BotCase{"an equal object feeds the equipped one",
                {{{{1, 0}, true, 2, true}, {{2, 0}, true, 2, false}, {{3, 0}, false, 2, false}}, {{9, 0}}},
                true,
                2,
                1},
        BotCase{"a weaker object of the equipped type is not equipped",
                {{{{1, 0}, true, 3, true}, {{2, 0}, true, 2, false}, {{3, 0}, true, 2, false}}, {{9, 0}}},
                true,
                2,
                3},
        BotCase{"types never merge with each other",
                {{{{1, 0}, true, 1, false}, {{2, 0}, false, 1, false}}, {{9, 0}}},
                false,
                0,
                0},
        BotCase{"the last version never merges",
                {{{{1, 0}, true, 6, true}, {{2, 0}, true, 6, false}, {{3, 0}, true, 6, false}}, {{9, 0}}},
                false,
                0,
                0}));

}  // namespace
