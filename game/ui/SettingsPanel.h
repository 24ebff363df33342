#pragma once
// Toggles sound and vibration, saves both, and returns to whichever panel opened it.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/ui/Panel.h"

namespace game {

class SettingsPanel : public Panel {
  public:
    static inline engine::Event<> OnSoundButtonPressed;
    static inline engine::Event<> OnVibrationButtonPressed;
    static inline engine::Event<> OnCloseButtonPressed;

    // The sound and vibration buttons carry the image whose picture shows the state.
    engine::Handle<engine::Button> soundButton;
    engine::Handle<engine::Button> vibrationButton;
    engine::Handle<engine::Button> closeButton;
    std::string soundOnImage, soundOffImage, vibrationOnImage, vibrationOffImage;

    void Initialize() override;
    void onEnable() override;
    void onDisable() override;
    void SoundButtonClicked();
    void VibrationButtonClicked();
    void CloseButtonClicked();
    void SoundToggle();
    void VibrationToggle();
    void SetToggleButtons();

    static void reflect(engine::TypeBuilder<SettingsPanel>& t);

  private:
    void showPicture(const engine::Handle<engine::Button>& button, const char* field,
                     const std::string& picture);
};

}  // namespace game
