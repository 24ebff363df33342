#pragma once
// What the clicker's two upgrade buttons share: the upgrade button of every mode, which is also
// offered only while its board action is possible and re-checks whenever a ball has been created
// or a merge has landed, and which buys only when that action was carried out.
#include "game/ui/UpgradeButtonController.h"

namespace game {

class MergeClickerGameController;

class ClickerUpgradeButtonController : public UpgradeButtonController {
  public:
    void onEnable() override;
    void onDisable() override;
    void Upgrade() override;
    // The shared availability rule ends here when the money covers the price; the board's
    // condition decides between the affordable and the unaffordable state.
    void EnableButton() override;

  protected:
    // Whether the board allows the action now; false while there is no clicker controller yet
    // (its set-up raises the re-check when it is done).
    virtual bool modeAllows(const MergeClickerGameController& controller) const = 0;
    // Carries the action out; false when the board refused it.
    virtual bool modeAction(MergeClickerGameController& controller) = 0;

  private:
    void boardChanged() { CheckAvailability(); }
};

}  // namespace game
