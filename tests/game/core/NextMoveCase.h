#pragma once
// A table case for a board bot's next move: the board it sees, whether it makes a move and, where
// it does, the x of the place the drag starts from and of the place it ends on.
#include <gtest/gtest.h>

namespace gametest {

template <class Board>
struct NextMoveCase {
    const char* what;
    Board board;
    bool moves;
    float fromX, toX;
};

// The bot's next move on the case's board is the one the case names.
template <class Bot, class Board>
void expectNextMove(const NextMoveCase<Board>& c) {
    auto m = Bot::nextMove(c.board);
    ASSERT_EQ(m.has_value(), c.moves) << c.what;
    if (!m) return;
    EXPECT_EQ(m->from.x, c.fromX) << c.what;
    EXPECT_EQ(m->to.x, c.toX) << c.what;
}

}  // namespace gametest
