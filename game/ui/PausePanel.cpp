/*
 * Ties the freeze and the mute to the object being enabled and disabled, and leaves panel changes
 * to PanelManager. Its two buttons switch panels first and raise their event afterwards.
 */
#include "game/ui/PausePanel.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void PausePanel::Initialize() {
    ui::onClick(this, tapToContinue, "tapToContinue", &PausePanel::TapToContinueButtonClicked);
    ui::onClick(this, settingsButton, "settingsButton", &PausePanel::SettingButtonClicked);
}

void PausePanel::onEnable() {
    time().setTimeScale(0);
    ui::setListenerVolume(0);
}

void PausePanel::onDisable() {
    time().setTimeScale(1);
    // Volume returns only if the saved setting is Enabled, so a player who turned sound off stays
    // muted after the pause.
    if (Data::GetString(Data::Sound) == Data::Enabled) ui::setListenerVolume(1);
}

void PausePanel::TapToContinueButtonClicked() {
    PanelManager::ShowLastPanelOnHistory();
    OnTapToContinuePressed.raise();
}

void PausePanel::SettingButtonClicked() {
    // Pushing this panel lets the settings close button come back to the pause.
    PanelManager::ShowPanel<SettingsPanel>(true, true);
    OnSettingsButtonPressed.raise();
}

void PausePanel::reflect(engine::TypeBuilder<PausePanel>& t) {
    t.field("tapToContinue", &PausePanel::tapToContinue).field("settingsButton", &PausePanel::settingsButton);
}

}  // namespace game
