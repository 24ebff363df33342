#include "game/merge/MergeGateGameController.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void MergeGateGameController::onCreate() {
    GameController::onCreate();
    // A second controller removes itself in the base step; only the live one is the instance.
    if (!destroyed()) instance = this;
}

void MergeGateGameController::reflect(engine::TypeBuilder<MergeGateGameController>& t) {
    t.field("gateSelectSound", &MergeGateGameController::gateSelectSound)
        .field("gateDropSound", &MergeGateGameController::gateDropSound)
        .field("gatesBought", &MergeGateGameController::gatesBought)
        .field("gatesMerged", &MergeGateGameController::gatesMerged)
        .field("moneyBanked", &MergeGateGameController::moneyBanked);
}

}  // namespace game
