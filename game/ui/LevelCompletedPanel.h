#pragma once
// Shown when a level is won: the completed level's number, the banked money, settings and next
// buttons, and an unlock bar that fills in thirds towards the next character.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Panel.h"

namespace game {

class LevelCompletedPanel : public Panel {
  public:
    static inline engine::Event<> OnLevelCompletedPanelShown;
    static inline engine::Event<> OnLevelCompletedPanelHide;
    static inline engine::Event<> OnNextLevelButtonPressed;
    static inline engine::Event<> OnSettingsButtonPressed;

    engine::Handle<engine::SceneObject> level;
    engine::Handle<engine::TextLabel> levelText;
    engine::Handle<engine::Button> nextLevelButton;
    engine::Handle<engine::Button> settingsButton;
    // Child 0 carries the fill image, child 0 of that child the bar's label.
    engine::Handle<engine::SceneObject> progressSlider;
    std::vector<std::string> progressSliderImages;  // one picture per character, in unlock order
    bool openLevelEndProgressSlider = false;
    engine::Handle<engine::SceneObject> collectable;
    engine::Handle<engine::TextLabel> collectableText;
    bool activateCollectable = true;
    bool activateSettingButton = true;
    bool activateShowLevelText = true;

    void Initialize() override;
    void onDestroy() override;
    void Show() override;
    void Hide() override;

    void NextLevelButtonPressed();
    void SettingsButtonClicked();
    void FillProgressSlider(float perLevel);
    void SetCollectableText();
    void AdjustCollectable();
    void AdjustLevelText();
    void AdjustSettingButton();

    static void reflect(engine::TypeBuilder<LevelCompletedPanel>& t);

  private:
    engine::Routine FillImage(float targetFill);
    engine::Image* fillImage() const;
    engine::TextLabel* barLabel() const;
};

}  // namespace game
