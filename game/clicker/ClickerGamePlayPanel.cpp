/*
 * Wires the full-area button to the live clicker controller, on top of the shared panel's own
 * set-up.
 */
#include "game/clicker/ClickerGamePlayPanel.h"

#include "engine/core/TypeRegistry.h"
#include "game/clicker/MergeClickerGameController.h"
#include "game/ui/PanelParts.h"

namespace game {

void ClickerGamePlayPanel::Initialize() {
    GamePlayPanel::Initialize();
    ui::onClick(this, screenPressButton, "screenPressButton", &ClickerGamePlayPanel::OnScreenPressed);
}

// The controller is looked up at each click, so the panel may be initialized before one exists;
// without one the click is only reported through ui::missing.
void ClickerGamePlayPanel::OnScreenPressed() {
    if (auto* controller = MergeClickerGameController::instance.get())
        controller->OnScreenPressed();
    else
        ui::missing(*this, "MergeClickerGameController instance");
}

void ClickerGamePlayPanel::reflect(engine::TypeBuilder<ClickerGamePlayPanel>& t) {
    t.field("screenPressButton", &ClickerGamePlayPanel::screenPressButton);
}

}  // namespace game
