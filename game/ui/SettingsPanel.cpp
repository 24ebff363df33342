/*
 * Shows the stored sound and vibration choices as button pictures and flips them on click. Data
 * holds the state, with no copy kept here, so the pictures are set again from it each time the
 * panel is enabled. Time stands still while the panel is up, and closing goes back through
 * PanelManager's history.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/Data.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"

namespace game {

void SettingsPanel::Initialize() {
    ui::onClick(this, soundButton, "soundButton", &SettingsPanel::SoundButtonClicked);
    ui::onClick(this, vibrationButton, "vibrationButton", &SettingsPanel::VibrationButtonClicked);
    ui::onClick(this, closeButton, "closeButton", &SettingsPanel::CloseButtonClicked);
}

void SettingsPanel::onEnable() {
    time().setTimeScale(0);
    SetToggleButtons();
}

void SettingsPanel::onDisable() {
    // When PausePanel is next, its onEnable sets the scale back to 0, since ShowPanel hides the
    // old panel first.
    time().setTimeScale(1);
}

void SettingsPanel::showPicture(const engine::Handle<engine::Button>& button, const char* field,
                                const std::string& picture) {
    // A null button and a button without an Image take the same path, logged for example as
    // "soundButton image".
    auto* image = button ? button->getComponent<engine::Image>() : nullptr;
    if (image)
        image->picture = picture;
    else
        ui::missing(*this, std::string(field) + " image");
}

// Only the stored value Disabled counts as off. The toggles use the same test, so the picture and
// the next click agree.
void SettingsPanel::SetToggleButtons() {
    bool soundOff = Data::GetString(Data::Sound) == Data::Disabled;
    bool vibrationOff = Data::GetString(Data::Vibration) == Data::Disabled;
    showPicture(soundButton, "soundButton", soundOff ? soundOffImage : soundOnImage);
    showPicture(vibrationButton, "vibrationButton", vibrationOff ? vibrationOffImage : vibrationOnImage);
}

void SettingsPanel::SoundButtonClicked() {
    SoundToggle();
    OnSoundButtonPressed.raise();
}

// Stored Disabled becomes Enabled, and any other value becomes Disabled. The listener volume
// changes at once, even when the panel was opened from the pause; returning there mutes again
// through PausePanel's onEnable.
void SettingsPanel::SoundToggle() {
    bool enable = Data::GetString(Data::Sound) == Data::Disabled;
    Data::SetString(Data::Sound, enable ? Data::Enabled : Data::Disabled);
    showPicture(soundButton, "soundButton", enable ? soundOnImage : soundOffImage);
    ui::setListenerVolume(enable ? 1.0f : 0.0f);
    Data::Save();
}

void SettingsPanel::VibrationButtonClicked() {
    VibrationToggle();
    OnVibrationButtonPressed.raise();
}

void SettingsPanel::VibrationToggle() {
    bool enable = Data::GetString(Data::Vibration) == Data::Disabled;
    Data::SetString(Data::Vibration, enable ? Data::Enabled : Data::Disabled);
    showPicture(vibrationButton, "vibrationButton", enable ? vibrationOnImage : vibrationOffImage);
    // Saved on each click, so the choice doesn't depend on how the panel is closed.
    Data::Save();
}

void SettingsPanel::CloseButtonClicked() {
    PanelManager::ShowLastPanelOnHistory();
    // Raised after the switch, so subscribers that ask for the current panel get the one returned
    // to.
    OnCloseButtonPressed.raise();
}

void SettingsPanel::reflect(engine::TypeBuilder<SettingsPanel>& t) {
    t.field("soundButton", &SettingsPanel::soundButton)
        .field("vibrationButton", &SettingsPanel::vibrationButton)
        .field("closeButton", &SettingsPanel::closeButton)
        .field("soundOnImage", &SettingsPanel::soundOnImage)
        .field("soundOffImage", &SettingsPanel::soundOffImage)
        .field("vibrationOnImage", &SettingsPanel::vibrationOnImage)
        .field("vibrationOffImage", &SettingsPanel::vibrationOffImage);
}

}  // namespace game
