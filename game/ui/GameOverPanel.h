/*
 * Declares the panel's static events, the scene parts it drives and the flags that pick which
 * groups it shows. The events belong to the class, so others can subscribe without holding a panel
 * instance.
 */
#pragma once
// Shown when a level is failed: level number, banked money in full digits, restart and settings.
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Panel.h"

namespace game {

class GameOverPanel : public Panel {
  public:
    static inline engine::Event<> onGameOverPanelShown;
    static inline engine::Event<> onGameOverPanelHide;
    static inline engine::Event<> OnRestartButtonPressed;
    static inline engine::Event<> onSettingsButtonPressed;

    engine::Handle<engine::SceneObject> level;
    engine::Handle<engine::TextLabel> levelText;
    engine::Handle<engine::Button> tapToRestartButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::SceneObject> collectable;
    engine::Handle<engine::TextLabel> collectableText;
    // Both flags are read on Show through the Adjust methods; a change while the panel is open
    // waits for the next call.
    bool activateCollectable = true;
    bool activateShowLevelText = true;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void TapToRestartButtonClicked();
    void SettingButtonClicked();
    void SetCollectableText();
    void AdjustCollectable();
    void AdjustLevelText();

    static void reflect(engine::TypeBuilder<GameOverPanel>& t);
};

}  // namespace game
