#pragma once
// The upgrade button that buys a gate: a purchase at the upgrade's rising price puts a gate of the
// lowest version on the first free merge-area holder. It is enabled only while the banked money
// covers the price and such a holder is free, re-checked on every money change and after every
// gate that finishes landing or merging.
#include "game/ui/UpgradeButtonController.h"

namespace game {

class AddGateUpgradeButtonController : public UpgradeButtonController {
  public:
    void onEnable() override;
    void onDisable() override;
    // The board collects its holders before its first frame; a check made earlier is made again here.
    void onFirstFrame() override { CheckAvailability(); }
    void CheckAvailability() override;
    void Upgrade() override;

    static void reflect(engine::TypeBuilder<AddGateUpgradeButtonController>&) {}

  private:
    void gatePlaced() { CheckAvailability(); }
};

}  // namespace game
