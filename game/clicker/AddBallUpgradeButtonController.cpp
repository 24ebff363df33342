/*
 * Ties the shared upgrade button to the controller's CanAddBall and CreateBall.
 */
#include "game/clicker/AddBallUpgradeButtonController.h"

#include "game/clicker/MergeClickerGameController.h"

namespace game {

bool AddBallUpgradeButtonController::modeAllows(const MergeClickerGameController& controller) const {
    return controller.CanAddBall();
}

bool AddBallUpgradeButtonController::modeAction(MergeClickerGameController& controller) {
    // The zeros go unused: a level-one ball appears on its slot instead of flying in.
    return controller.CreateBall(BallController::BallLevels::one, 0, 0, 0);
}

}  // namespace game
