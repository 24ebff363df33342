#pragma once
// Buys a ball of level one onto the next free slot.
#include "game/clicker/ClickerUpgradeButtonController.h"

namespace game {

class AddBallUpgradeButtonController : public ClickerUpgradeButtonController {
  protected:
    bool modeAllows(const MergeClickerGameController& controller) const override;
    bool modeAction(MergeClickerGameController& controller) override;
};

}  // namespace game
