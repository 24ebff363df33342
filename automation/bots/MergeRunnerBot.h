#pragma once
// The runner-merge bot. On the board it plays from what is on the screen only: the objects of
// each type with the version on their labels, the lit cells that mark each type's equipped
// object, the merge-area tiles, the equip holders and the buttons; what stands on which cell it
// tells by their places in the world, and it drags between their screen points. It buys an object whenever a
// buy button is enabled, feeds an object into the equipped one of its type and version, equips
// the best object of a type when it beats the equipped one, merges two equal objects, and when
// none of that is left presses RUN. On the run it steers as the press runner's bot does: around
// obstacles, toward money.
#include <optional>
#include <string>
#include <vector>

#include "automation/bots/BoardFinger.h"
#include "automation/bots/Bot.h"
#include "automation/bots/PressRunnerBot.h"
#include "automation/bots/TapThroughBot.h"

namespace automation {

class MergeRunnerBot : public Bot {
  public:
    std::string name() const override { return "merge-runner"; }
    void step(const BotView& view, BotInput& input) override;

    struct Piece {
        engine::Vec2 at;
        bool firstType = true;
        int version = 0;  // as the label shows it, from 1
        bool equipped = false;
    };
    struct Board {
        std::vector<Piece> pieces;
        std::vector<engine::Vec2> equipHolders;
    };
    static Board read(const std::vector<VisibleObject>& seen);
    struct Move {
        engine::Vec2 from, to;
    };
    static std::optional<Move> nextMove(const Board& board);

  private:
    void playBoard(const BotView& view, BotInput& input);
    bool buyCheapest(const BotView& view, BotInput& input);

    PressRunnerBot runner_;
    BoardFinger finger_;
    bool menusTouched_ = false;
};

}  // namespace automation
