/*
 * Declares the panel's static events, the scene parts it drives, its option flags and the entry
 * points for collecting money. SlideCollectableImageOnScreen only animates, while
 * StackCollectableOnUI also carries the amount through to the bank. The pending sum has no field
 * of its own: it is kept in the text of collectableCounterText, next to the id of the one routine
 * waiting on it.
 */
#pragma once
// The panel that is current while a level is played: level number, money (banked plus the
// level's unbanked money), level slider, retry and pause buttons, the idle mode's joystick and an
// economy button the remote configuration can reveal. It hosts both money-collection animations.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Panel.h"

namespace engine {
class Template;
}

namespace game {

// Declared without its header, so code that reads the variable's Value must include the full type.
class FloatVariable;

class GamePlayPanel : public Panel {
  public:
    static inline engine::Event<> OnGamePlayPanelShown;
    static inline engine::Event<> OnGamePlayPanelHide;
    static inline engine::Event<> OnLevelRestart;
    static inline engine::Event<> OnPauseButtonPressed;
    static inline engine::Event<> OnEconomyButtonPressed;

    engine::Handle<engine::Button> retryButton;
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::SceneObject> levelSlider;
    engine::Handle<engine::SceneObject> levelTextObject;
    engine::Handle<engine::TextLabel> levelText;
    engine::Handle<engine::SceneObject> collectable;  // child number 1 is the money icon
    engine::Handle<engine::SceneObject> slidePoint;
    engine::Handle<engine::SceneObject> economyButton;
    engine::Handle<engine::TextLabel> collectableText;
    engine::Handle<engine::Joystick> idleJoystick;
    // The level's unbanked money, added to the banked total for display and passed along when a
    // collection is banked. It may be null and then counts as 0 in the display.
    std::shared_ptr<FloatVariable> sessionCurrency;
    engine::Handle<engine::SceneObject> collectableCounter;
    // Holds "+" and the pending sum, and is read back as a number, so do not write other text into
    // it.
    engine::Handle<engine::TextLabel> collectableCounterText;
    engine::Handle<engine::Image> collectableCounterImage;
    // 0 when no wait is pending.
    engine::RoutineId collectedCounterCoroutine = 0;
    // The flags from here on take effect on Show, through the Adjust methods.
    bool openLevelSlider = false;
    bool openLevelText = true;
    bool showRetryButton = true;
    bool showPauseButton = true;
    bool activateCollectable = true;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void onEnable() override;
    void onDestroy() override;

    void RetryButtonClicked();
    void PauseButtonClicked();
    void ActivateIdleJoystick();
    void SetCollectableText();
    void AdjustCollectable();
    void AdjustRetryButton();
    void AdjustPauseButton();
    void AdjustLevelSlider();
    void AdjustLevelText();

    void SlideCollectableImageOnScreen(engine::SceneObject& collectableTransform,
                                       const std::shared_ptr<engine::Template>& collectableImagePrefab,
                                       float time);
    void StackCollectableOnUI(const std::shared_ptr<engine::Template>& collectableImagePrefab, float amount,
                              float time, bool SaveCollectable);

    static void reflect(engine::TypeBuilder<GamePlayPanel>& t);

  private:
    // Static and given a handle, so it can outlast the panel and check for it after the wait.
    static engine::Routine StackCollectableOnUICouroutine(engine::Handle<GamePlayPanel> panel,
                                                          std::shared_ptr<engine::Template> prefab,
                                                          float amount, float time, bool SaveCollectable);
    void startCounterRoutine(const std::shared_ptr<engine::Template>& prefab, float collected, float time,
                             bool SaveCollectable);
    void burst(const std::shared_ptr<engine::Template>& prefab);
    engine::SceneObject* spawnImage(const std::shared_ptr<engine::Template>& prefab, engine::Vec3 position);
    float counterValue() const;
};

}  // namespace game
