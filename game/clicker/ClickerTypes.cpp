// Registers the merge clicker's components with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "game/clicker/AddBallUpgradeButtonController.h"
#include "game/clicker/BallController.h"
#include "game/clicker/ClickerGamePlayPanel.h"
#include "game/clicker/MergeBallUpgradeButtonController.h"
#include "game/clicker/MergeClickerGameController.h"

namespace game {

// Adds the BallLevels names, the clicker's component types and the controller's callable
// operations.
void registerClickerGameTypes(engine::TypeRegistry& r) {
    // Comes before BallController, whose ballLevel field uses this enum. The numbers must equal
    // the enumerators' values, 0 to 4.
    r.addEnum<BallController::BallLevels>("BallLevels",
                                          {{"one", 0}, {"two", 1}, {"three", 2}, {"four", 3}, {"five", 4}});
    r.add<BallController, engine::Component>("BallController");
    r.add<MergeClickerGameController, GameController>("MergeClickerGameController");
    r.add<ClickerGamePlayPanel, GamePlayPanel>("ClickerGamePlayPanel");
    // Both buttons are entered directly under UpgradeButtonController;
    // ClickerUpgradeButtonController, the C++ class in between, gets no entry here. A member it
    // wanted to expose would therefore need its own registration.
    r.add<AddBallUpgradeButtonController, UpgradeButtonController>("AddBallUpgradeButtonController");
    r.add<MergeBallUpgradeButtonController, UpgradeButtonController>("MergeBallUpgradeButtonController");

    // Operations a script may `call`.
    r.extend<MergeClickerGameController>()
        .operation("CreateBall", &MergeClickerGameController::CreateBall,
                   {"ballLevel", "xPos", "yPos", "zPos"})
        .operation("MergeBalls", &MergeClickerGameController::MergeBalls)
        .operation("CanAddBall", &MergeClickerGameController::CanAddBall)
        .operation("CanMerge", &MergeClickerGameController::CanMerge)
        .operation("OnScreenPressed", &MergeClickerGameController::OnScreenPressed);
}

}  // namespace game
