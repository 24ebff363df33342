/*
 * Declares a panel whose pieces are handles to scene parts, each optional one paired with a flag
 * that Show applies. Static events report its showing, hiding and button use.
 */
#pragma once
// The first panel of a level: level number, banked money, settings and developer-page buttons;
// a touch on its start area begins the level.
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Panel.h"

namespace game {

class StartPanel : public Panel {
  public:
    // Static, so subscribers need no StartPanel instance, and every StartPanel raises the same
    // events.
    static inline engine::Event<> OnStartPanelShown;
    static inline engine::Event<> OnStartPanelHide;
    static inline engine::Event<> OnLevelStarted;
    static inline engine::Event<> OnSettingsButtonPressed;

    // The object that is switched on or off; levelText is the label written to, and collectable
    // and collectableText divide the work the same way.
    engine::Handle<engine::SceneObject> level;
    engine::Handle<engine::TextLabel> levelText;
    engine::Handle<engine::PointerDownTrigger> startGameButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::SceneObject> collectable;
    engine::Handle<engine::TextLabel> collectableText;
    engine::Handle<engine::Button> developerPage;
    engine::Handle<engine::SceneObject> variableManager;
    // Show reads these four flags each time, so a change made while the panel is up appears at the
    // next Show.
    bool activateCollectable = true;
    bool activateSettingButton = true;
    bool activateShowLevelText = true;
    bool activateDeveloperPage = false;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    void StartGameButtonClicked();
    void SettingButtonClicked();
    void ActivateDeveloperPage();
    void SetCollectableText();
    void AdjustCollectable();
    void AdjustSettingButton();
    void AdjustLevelText();
    void AdjustDeveloperPage();

    static void reflect(engine::TypeBuilder<StartPanel>& t);
};

}  // namespace game
