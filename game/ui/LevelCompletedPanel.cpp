/*
 * Shows the banked money and the level number after a win, and moves the unlock bar one step on.
 * Show drives it all: FillProgressSlider works out the new share from the stored level, sets the
 * bar to the previous share and starts FillImage to animate the difference. That step also writes
 * progress, since a full bar stores the next character. The next button only raises an event.
 */
#include "game/ui/LevelCompletedPanel.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"
#include "game/core/Zorvik.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void LevelCompletedPanel::Initialize() {
    // The shown balance follows every change: a purchase on this panel, the level money banked.
    GameController::OnTotalMoneyChanged.subscribe(this, &LevelCompletedPanel::SetCollectableText);
    ui::onClick(this, settingsButton, "settingsButton", &LevelCompletedPanel::SettingsButtonClicked);
    ui::onClick(this, nextLevelButton, "nextLevelButton", &LevelCompletedPanel::NextLevelButtonPressed);
}

// The static event outlives the panel, so the subscription made in Initialize ends here.
void LevelCompletedPanel::onDestroy() {
    GameController::OnTotalMoneyChanged.unsubscribe(this, &LevelCompletedPanel::SetCollectableText);
}

void LevelCompletedPanel::Show() {
    Panel::Show();
    if (openLevelEndProgressSlider)
        FillProgressSlider(3);
    else
        ui::setActive(*this, progressSlider.get(), "progressSlider", false);
    OnLevelCompletedPanelShown.raise();
    AdjustCollectable();
    AdjustLevelText();
    AdjustSettingButton();
}

void LevelCompletedPanel::Hide() {
    Panel::Hide();
    OnLevelCompletedPanelHide.raise();
}

void LevelCompletedPanel::NextLevelButtonPressed() {
    OnNextLevelButtonPressed.raise();
}

void LevelCompletedPanel::SettingsButtonClicked() {
    PanelManager::ShowPanel<SettingsPanel>(true, true);
    OnSettingsButtonPressed.raise();
}

// Each link in the chain may be missing, so the result can be null and callers must check it.
engine::Image* LevelCompletedPanel::fillImage() const {
    auto* bar = progressSlider.get();
    auto* fill = bar ? bar->childOrNull(0) : nullptr;
    return fill ? fill->getComponent<engine::Image>() : nullptr;
}

engine::TextLabel* LevelCompletedPanel::barLabel() const {
    auto* bar = progressSlider.get();
    auto* fill = bar ? bar->childOrNull(0) : nullptr;
    auto* text = fill ? fill->childOrNull(0) : nullptr;
    return text ? text->getComponent<engine::TextLabel>() : nullptr;
}

// With perLevel 3, level 4 leaves remainder 1 and fills from 0 to a third, level 5 goes from one
// to two thirds with a label of 66 percent, and level 6 leaves 0, which is taken as a full bar.
// Because a full bar advances the stored character, call this once per completed level.
void LevelCompletedPanel::FillProgressSlider(float perLevel) {
    int levelNumber = Data::GetInt(Data::Level, 1);
    int character = Data::GetInt(Data::CurrentCharacter, 0);
    float r = std::fmod(static_cast<float>(levelNumber), perLevel);
    // Once the stored character has no picture left the bar is hidden; the test also guards the
    // index used below.
    if (character < 0 || static_cast<std::size_t>(character) >= progressSliderImages.size()) {
        ui::setActive(*this, progressSlider.get(), "progressSlider", false);
        return;
    }
    engine::Image* fill = fillImage();
    engine::TextLabel* label = barLabel();
    if (!fill || !label)
        return ui::missing(*this, fill ? "progressSlider label (child 0 of child 0)"
                                       : "progressSlider fill image (child 0)");
    float step = 1 / perLevel;
    float t = step * r;
    // A remainder of 0 means the last step of a group, not an empty bar.
    if (t == 0) t = 1;
    fill->setFillAmount(t - step);
    // The picture is chosen before the character is advanced, so the full bar still shows the one
    // just unlocked.
    fill->picture = progressSliderImages[static_cast<std::size_t>(character)];
    if (t < 1) {
        label->text = "%" + NumberFormat::plain(static_cast<int>(t * 100));
    } else {
        label->text = "UNLOCKED";
        Data::SetInt(Data::CurrentCharacter, character + 1);
    }
    startRoutine(FillImage(t));
}

// Adds 0.01 every 0.025 seconds, so a third takes 34 steps, about 0.85 seconds. It starts from the
// amount FillProgressSlider has just set, so that must come first. The last step can pass the
// target by less than 0.01.
engine::Routine LevelCompletedPanel::FillImage(float targetFill) {
    engine::Image* fill = fillImage();
    if (!fill) co_return;
    float current = fill->fillAmount();
    engine::Handle<engine::Image> handle(fill);
    while (current < targetFill) {
        current += 0.01f;
        // The image can be destroyed between steps, so it is looked up again through the handle
        // each time.
        if (auto* f = handle.get()) f->setFillAmount(current);
        co_await engine::waitSeconds(0.025);
    }
}

void LevelCompletedPanel::SetCollectableText() {
    ui::setText(*this, collectableText.get(), "collectableText",
                ZorvikSDK::Zorvik::ConvertNumberToString(Data::GetFloat(Data::TotalCurrency, 0), false));
}

void LevelCompletedPanel::AdjustCollectable() {
    ui::setActive(*this, collectable.get(), "collectable", activateCollectable);
    if (activateCollectable) SetCollectableText();
}

void LevelCompletedPanel::AdjustLevelText() {
    ui::setActive(*this, level.get(), "level", activateShowLevelText);
    if (activateShowLevelText) ui::setText(*this, levelText.get(), "levelText", ui::levelLabel());
}

void LevelCompletedPanel::AdjustSettingButton() {
    ui::setActive(*this, settingsButton.get(), "settingsButton", activateSettingButton);
}

void LevelCompletedPanel::reflect(engine::TypeBuilder<LevelCompletedPanel>& t) {
    t.field("level", &LevelCompletedPanel::level)
        .field("levelText", &LevelCompletedPanel::levelText)
        .field("nextLevelButton", &LevelCompletedPanel::nextLevelButton)
        .field("settingsButton", &LevelCompletedPanel::settingsButton)
        .field("progressSlider", &LevelCompletedPanel::progressSlider)
        .field("progressSliderImages", &LevelCompletedPanel::progressSliderImages)
        .field("openLevelEndProgressSlider", &LevelCompletedPanel::openLevelEndProgressSlider)
        .field("collectable", &LevelCompletedPanel::collectable)
        .field("collectableText", &LevelCompletedPanel::collectableText)
        .field("activateCollectable", &LevelCompletedPanel::activateCollectable)
        .field("activateSettingButton", &LevelCompletedPanel::activateSettingButton)
        .field("activateShowLevelText", &LevelCompletedPanel::activateShowLevelText);
}

}  // namespace game
