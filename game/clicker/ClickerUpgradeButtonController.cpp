#include "game/clicker/ClickerUpgradeButtonController.h"

#include "game/clicker/MergeClickerGameController.h"
#include "game/ui/PanelParts.h"

namespace game {

void ClickerUpgradeButtonController::onEnable() {
    UpgradeButtonController::onEnable();
    MergeClickerGameController::OnUpgradeButtonPressedCompleted.subscribe(
        this, &ClickerUpgradeButtonController::boardChanged);
}

void ClickerUpgradeButtonController::onDisable() {
    UpgradeButtonController::onDisable();
    MergeClickerGameController::OnUpgradeButtonPressedCompleted.unsubscribe(
        this, &ClickerUpgradeButtonController::boardChanged);
}

void ClickerUpgradeButtonController::EnableButton() {
    auto* controller = MergeClickerGameController::instance.get();
    if (controller && modeAllows(*controller))
        UpgradeButtonController::EnableButton();
    else
        DisableButton();
}

void ClickerUpgradeButtonController::Upgrade() {
    if (button && !button->interactable) return;
    auto* controller = MergeClickerGameController::instance.get();
    if (!controller) return ui::missing(*this, "MergeClickerGameController instance");
    if (!modeAction(*controller)) return;  // refused: nothing is paid
    // The action's own re-check may have greyed the button (the last free slot is gone); the
    // purchase was offered when it was clicked and goes through at the price shown.
    if (button) button->interactable = true;
    UpgradeButtonController::Upgrade();
}

}  // namespace game
