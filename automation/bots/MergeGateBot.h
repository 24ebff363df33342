#pragma once
// The merge-gate bot. It plays from what is on the screen only: the gates with the version on
// their labels, the merge area's tiles, the in-game holders and the buttons. On the gameplay panel
// it buys a gate whenever the gate button is enabled, sets its best merge-area gate on an empty
// in-game holder, drops a merge-area gate on an in-game gate of its version, merges two equal
// merge-area gates, and when none of that is left to do starts the wave; it goes on buying and
// merging while the wave runs. Other panels it taps through.
#include <optional>
#include <vector>

#include "automation/bots/BoardFinger.h"
#include "automation/bots/Bot.h"
#include "automation/bots/TapThroughBot.h"

namespace automation {

class MergeGateBot : public Bot {
  public:
    std::string name() const override { return "merge-gates"; }
    void step(const BotView& view, BotInput& input) override;

    // What the bot sees of the board.
    struct Gate {
        engine::Vec2 at;
        int version = 0;
        bool inGame = false;
    };
    struct Board {
        std::vector<Gate> gates;
        std::vector<engine::Vec2> emptyInGame;  // in-game holders with no gate
    };
    static Board read(const std::vector<VisibleObject>& seen);
    // The next drag on the board, from one gate to a place, if any is worth making.
    struct Move {
        engine::Vec2 from, to;
    };
    static std::optional<Move> nextMove(const Board& board);

  private:
    void play(const BotView& view, BotInput& input);

    TapThroughBot menus_;
    BoardFinger finger_;
    bool menusTouched_ = false;
};

}  // namespace automation
