#include "game/mergerunner/AddObjectButtonController.h"

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace game {

void AddObjectButtonController::onEnable() {
    currentUpgradePrice = 0;
    GameController::OnTotalMoneyChanged.subscribe(this, &AddObjectButtonController::recheck);
    RunnerMergeAreaController::RunnerMergeAreaControllerInstantiated.subscribe(
        this, &AddObjectButtonController::recheck);
    RunnerMergeGateController::OnGateObjectPlaced.subscribe(this, &AddObjectButtonController::recheck);
    enabledColor = {1, 1, 1, 1};
    disabledColor = {83.0f / 255, 83.0f / 255, 83.0f / 255, 1};
    SetButtonName();
    // Before the board has its holders the first check waits for it; a button shown again later
    // (its panel hidden and back) would otherwise keep a stale look until the money changes.
    if (auto* board = RunnerMergeAreaController::Instance(); board && board->HoldersCollected())
        CheckAvailability();
}

void AddObjectButtonController::onDisable() {
    UpgradeButtonController::onDisable();
    GameController::OnTotalMoneyChanged.unsubscribe(this, &AddObjectButtonController::recheck);
    RunnerMergeAreaController::RunnerMergeAreaControllerInstantiated.unsubscribe(
        this, &AddObjectButtonController::recheck);
    RunnerMergeGateController::OnGateObjectPlaced.unsubscribe(this, &AddObjectButtonController::recheck);
}

void AddObjectButtonController::CheckAvailability() {
    UpgradeButtonController::CheckAvailability();
    // The base check decided on money alone; a full board disables the button whatever the money.
    if (!button || !button->interactable) return;
    RunnerMergeAreaController* board = RunnerMergeAreaController::Instance();
    if (!board || !board->IsMergeAreaEmpty()) DisableButton();
}

void AddObjectButtonController::Upgrade() {
    // Only an enabled button buys: no object is made for a purchase that would not happen.
    if (button && !button->interactable) return;
    RunnerMergeAreaController* board = RunnerMergeAreaController::Instance();
    if (!board) {
        object().logError("AddObjectButtonController: no RunnerMergeAreaController in the scene");
        return;
    }
    board->CreateNewGate(prefabObject);
    UpgradeButtonController::Upgrade();
}

void AddObjectButtonController::reflect(engine::TypeBuilder<AddObjectButtonController>& t) {
    t.field("prefabObject", &AddObjectButtonController::prefabObject);
}

}  // namespace game
