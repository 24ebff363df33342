#pragma once
// The pause overlay: freezes play (time scale 0) and mutes sound while it is up.
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/ui/Panel.h"

namespace game {

class PausePanel : public Panel {
  public:
    static inline engine::Event<> OnTapToContinuePressed;
    static inline engine::Event<> OnSettingsButtonPressed;

    engine::Handle<engine::Button> tapToContinue;
    engine::Handle<engine::Button> settingsButton;

    void Initialize() override;
    void onEnable() override;
    void onDisable() override;
    void TapToContinueButtonClicked();
    void SettingButtonClicked();

    static void reflect(engine::TypeBuilder<PausePanel>& t);
};

}  // namespace game
