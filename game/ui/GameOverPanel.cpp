/*
 * Wires the two buttons in Initialize, then refreshes the money and level labels on each Show. The
 * panel restarts nothing itself: the restart button only raises a static event for others to act
 * on, while the settings button also opens SettingsPanel. Two flags decide whether the money and
 * level groups appear at all.
 */
#include "game/ui/GameOverPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void GameOverPanel::Initialize() {
    ui::onClick(this, tapToRestartButton, "tapToRestartButton", &GameOverPanel::TapToRestartButtonClicked);
    ui::onClick(this, settingsButton, "settingsButton", &GameOverPanel::SettingButtonClicked);
}

// The shown event goes out before the labels are refreshed, so a listener cannot count on this
// panel's new text yet.
void GameOverPanel::Show() {
    Panel::Show();
    onGameOverPanelShown.raise();
    AdjustCollectable();
    AdjustLevelText();
}

void GameOverPanel::Hide() {
    Panel::Hide();
    onGameOverPanelHide.raise();
}

void GameOverPanel::TapToRestartButtonClicked() {
    OnRestartButtonPressed.raise();
}

void GameOverPanel::SettingButtonClicked() {
    PanelManager::ShowPanel<SettingsPanel>(true, true);
    onSettingsButtonPressed.raise();
}

// Full digits here, unlike the K/M/B form of the other panels.
void GameOverPanel::SetCollectableText() {
    // An unset balance reads as 0.
    ui::setText(*this, collectableText.get(), "collectableText",
                NumberFormat::plain(Data::GetFloat(Data::TotalCurrency, 0)));
}

// With the flag off the group is hidden and the label is left alone, so its old text stays.
void GameOverPanel::AdjustCollectable() {
    ui::setActive(*this, collectable.get(), "collectable", activateCollectable);
    if (activateCollectable) SetCollectableText();
}

void GameOverPanel::AdjustLevelText() {
    ui::setActive(*this, level.get(), "level", activateShowLevelText);
    if (activateShowLevelText) ui::setText(*this, levelText.get(), "levelText", ui::levelLabel());
}

void GameOverPanel::reflect(engine::TypeBuilder<GameOverPanel>& t) {
    t.field("level", &GameOverPanel::level)
        .field("levelText", &GameOverPanel::levelText)
        .field("tapToRestartButton", &GameOverPanel::tapToRestartButton)
        .field("settingsButton", &GameOverPanel::settingsButton)
        .field("collectable", &GameOverPanel::collectable)
        .field("collectableText", &GameOverPanel::collectableText)
        .field("activateCollectable", &GameOverPanel::activateCollectable)
        .field("activateShowLevelText", &GameOverPanel::activateShowLevelText);
}

}  // namespace game
