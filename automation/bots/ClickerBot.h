#pragma once
// The merge clicker's bot. It plays from what is on the screen: it merges whenever the merge
// button can be clicked, buys a ball when the ball button can be clicked unless a pair of balls
// stands on the board and the merge costs little more than a ball (then it saves up for the
// merge), and between purchases it taps the play area often enough to keep the balls fast. Other
// panels it taps through.
#include <optional>
#include <string>

#include "automation/bots/Bot.h"
#include "automation/bots/TapThroughBot.h"

namespace automation {

class ClickerBot : public Bot {
  public:
    std::string name() const override { return "clicker"; }
    void step(const BotView& view, BotInput& input) override;

    // The price on an upgrade button's label: its last number.
    static std::optional<float> priceOf(const std::string& label);
    // Whether two balls of one level below five stand on the board, read from their labels.
    static bool pairOnBoard(const BotView& view);

  private:
    void play(const BotView& view, BotInput& input);
    void press(BotInput& input, engine::Vec2 at);
    void tap(BotInput& input);

    TapThroughBot menus_;
    bool pendingUp_ = false;
    static constexpr int kLookEveryFrames = 15;  // four looks a second at 60 frames a second, a glance each
    int framesToLook_ = 0;
    int framesSinceTap_ = 0;
    std::optional<engine::Vec2> screen_;  // where the play area was seen
};

}  // namespace automation
