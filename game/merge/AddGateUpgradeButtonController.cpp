#include "game/merge/AddGateUpgradeButtonController.h"

#include "engine/core/TypeRegistry.h"
#include "game/merge/MergeAreaController.h"
#include "game/merge/MergeGateController.h"
#include "game/merge/MergeGateGameController.h"

namespace game {

void AddGateUpgradeButtonController::onEnable() {
    UpgradeButtonController::onEnable();
    MergeGateController::OnGateObjectPlaced.subscribe(this, &AddGateUpgradeButtonController::gatePlaced);
}

void AddGateUpgradeButtonController::onDisable() {
    UpgradeButtonController::onDisable();
    MergeGateController::OnGateObjectPlaced.unsubscribe(this, &AddGateUpgradeButtonController::gatePlaced);
}

void AddGateUpgradeButtonController::CheckAvailability() {
    UpgradeButtonController::CheckAvailability();
    // The base check decided on money alone; a full board disables the button whatever the money.
    if (!button || !button->interactable) return;
    MergeAreaController* board = MergeAreaController::Instance();
    if (!board || !board->IsMergeAreaEmpty()) DisableButton();
}

void AddGateUpgradeButtonController::Upgrade() {
    // Only an enabled button buys: no gate is made for a purchase that would not happen.
    if (button && !button->interactable) return;
    MergeAreaController* board = MergeAreaController::Instance();
    if (!board) {
        object().logError("AddGateUpgradeButtonController: no MergeAreaController in the scene");
        return;
    }
    board->CreateNewGate();
    if (auto* mode = MergeGateGameController::instance.get()) ++mode->gatesBought;
    UpgradeButtonController::Upgrade();
}

}  // namespace game
