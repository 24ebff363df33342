#pragma once
// The press runner's bot. It plays from what is on the screen only: it taps the start panel,
// keeps a finger on the glass and slides the machine toward the better gate of each pair, the
// cubes whose labels say it can press them and the money, and away from cubes it cannot press,
// metal cubes and obstacles; in the cookie mini-game it keeps the cutter as far right over the
// planes as they reach; on the level-completed panel it buys an upgrade it can afford, then
// moves on. Other panels it taps through.
#include <optional>

#include "automation/Bot.h"
#include "automation/TapThroughBot.h"

namespace automation {

class PressRunnerBot : public Bot {
public:
    std::string name() const override { return "press-runner"; }
    void step(const BotView& view, BotInput& input) override;

    // True for an upgrade button's label: the upgrade's name with its price.
    static bool isUpgradeLabel(const std::string& label);

private:
    void play(const BotView& view, BotInput& input);
    bool shop(const BotView& view, BotInput& input);
    void steer(float current, float target, const BotView& view, BotInput& input);
    void lift(BotInput& input);

    TapThroughBot menus_;
    bool held_ = false;
    float fingerX_ = 0;
    bool pendingUp_ = false;
    bool levelEnd_ = false;
    std::optional<float> cutterLane_;  // where the finger has slid the cookie cutter to
    int completedFrames_ = 0;
    bool bought_ = false;
};

}  // namespace automation
