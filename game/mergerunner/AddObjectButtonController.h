#pragma once
// The upgrade button that buys a runner-merge object of one type (the template it carries): a
// purchase at the upgrade's rising price puts an object of the lowest version on the first free
// merge-area holder. Enabled only while the banked money covers the price and such a holder is
// free. It first checks once the board has collected its holders, then on every money change and
// every object that finishes landing or merging; until then it keeps the look the content gave it.
#include <memory>

#include "game/ui/UpgradeButtonController.h"

namespace engine {
class Template;
}

namespace game {

class AddObjectButtonController : public UpgradeButtonController {
  public:
    std::shared_ptr<engine::Template> prefabObject;

    void onEnable() override;
    void onDisable() override;
    void CheckAvailability() override;
    void Upgrade() override;

    static void reflect(engine::TypeBuilder<AddObjectButtonController>& t);

  private:
    void recheck() { CheckAvailability(); }
};

}  // namespace game
