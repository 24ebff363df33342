#pragma once
// The fallback bot: taps the start panel to begin a level and clicks visible buttons that move
// play on ("next", "continue", "retry", "restart", "claim", "play", "tap"), one touch at a time.
#include "automation/bots/Bot.h"

namespace automation {

class TapThroughBot : public Bot {
  public:
    std::string name() const override { return "tap-through"; }
    void step(const BotView& view, BotInput& input) override;

    // True when a button's label asks the player to go on.
    static bool movesPlayOn(const std::string& label);
    // True for the game-over panel's "try again": bots that retry a lost level press it; this bot
    // leaves a lost level as it is.
    static bool asksToTryAgain(const std::string& label);

  private:
    enum class Phase { Idle, Pressed, Cooling };
    Phase phase_ = Phase::Idle;
    int cooldown_ = 0;
};

}  // namespace automation
