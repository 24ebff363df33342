#pragma once
// The press runner's bot. It plays from what is on the screen only (lanes read off the road): it taps the
// start panel, keeps a finger on the glass and slides the machine toward the better gate of each pair, the
// cubes whose labels say it can press them and the money, and away from cubes it cannot press,
// metal cubes and obstacles; in the cookie mini-game it keeps the cutter as far right over the
// planes as they reach; on the level-completed panel it buys an upgrade it can afford, then
// moves on. Other panels it taps through. It looks at the track every few frames, not every
// frame: a player's glance takes about as long, and looking is the bot's dearest step.
#include <optional>

#include "automation/bots/Bot.h"
#include "automation/bots/TapThroughBot.h"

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
    void steer(const BotView& view, BotInput& input);
    void lift(BotInput& input);

    // Where the bot last saw the machine (or cutter) and wants it; between looks it slides on
    // by what its own finger moved, as a player does between glances.
    struct Plan {
        float current = 0, target = 0;
    };

    TapThroughBot menus_;
    std::optional<Plan> plan_;
    static constexpr int kLookEveryFrames = 3;  // 20 looks a second at 60 frames a second
    int framesToLook_ = 0;
    bool held_ = false;
    float fingerX_ = 0;
    bool pendingUp_ = false;
    bool levelEnd_ = false;
    int completedFrames_ = 0;
    bool bought_ = false;
};

}  // namespace automation
