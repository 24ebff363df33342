/*
 * Ties the shared upgrade button to the controller's merge: CanMerge decides whether it is
 * offered, and a refused MergeBalls costs nothing.
 */
#include "game/clicker/MergeBallUpgradeButtonController.h"

#include "game/clicker/MergeClickerGameController.h"

namespace game {

bool MergeBallUpgradeButtonController::modeAllows(const MergeClickerGameController& controller) const {
    return controller.CanMerge();
}

bool MergeBallUpgradeButtonController::modeAction(MergeClickerGameController& controller) {
    return controller.MergeBalls();
}

}  // namespace game
