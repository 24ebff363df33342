#pragma once
// The finger of the board bots: taps a button, drags a piece from one place to another a move a
// frame, and waits for the board to answer before the bot looks again. A bot asks `busy` first
// each frame; while it is true the finger is doing something and the bot has nothing to decide.
#include <optional>
#include <string>

#include "automation/bots/Bot.h"

namespace automation {

class BoardFinger {
  public:
    static constexpr int kDragFrames = 8;  // frames the finger takes from a piece to its place
    static constexpr int kSettleFrames =
        12;                                // a settle or merge takes 0.1 s; then the board is looked at again
    static constexpr int kTapFrames = 30;  // after a tap on a button, for the panel to answer
    static constexpr int kIdleFrames = 12;  // with nothing to do, the next look a fifth of a second later

    // Lifts a tapping finger, moves a dragging one, or counts down a wait; true when it did.
    bool busy(BotInput& input);
    // Taps the first interactable button whose label `wanted` accepts; false when none is shown.
    bool tapButton(const BotView& view, BotInput& input, bool (*wanted)(const std::string&));
    void tap(engine::Vec2 at, BotInput& input);
    void drag(engine::Vec2 from, engine::Vec2 to, BotInput& input);
    void idle() { waitFrames_ = kIdleFrames; }

    // Squared distance of two screen points.
    static float distance2(engine::Vec2 a, engine::Vec2 b);

  private:
    struct Drag {
        engine::Vec2 from, to;
    };
    void continueDrag(BotInput& input);

    std::optional<Drag> drag_;
    int dragFrame_ = 0;
    int waitFrames_ = 0;
    bool pendingUp_ = false;
};

}  // namespace automation
