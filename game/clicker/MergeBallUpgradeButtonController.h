#pragma once
// Buys a merge of the two oldest balls of the lowest level that has a pair.
#include "game/clicker/ClickerUpgradeButtonController.h"

namespace game {

class MergeBallUpgradeButtonController : public ClickerUpgradeButtonController {
  protected:
    bool modeAllows(const MergeClickerGameController& controller) const override;
    bool modeAction(MergeClickerGameController& controller) override;
};

}  // namespace game
