/*
 * Fills the start screen from saved data whenever it is shown, and passes touches on to
 * PanelManager. Initialize wires the inputs and the money event; Show then switches each optional
 * piece by its activate flag and writes the texts. Starting a level or opening settings changes
 * the panel first and raises the event afterwards, so subscribers run with the switch already
 * made.
 */
#include "game/ui/StartPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/GameController.h"
#include "game/core/Zorvik.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void StartPanel::Initialize() {
    // This subscription lasts while the panel is hidden, so the money label keeps following
    // changes until onDestroy removes it.
    GameController::OnTotalMoneyChanged.subscribe(this, &StartPanel::SetCollectableText);
    // The level starts when the finger goes down, not when it lifts.
    if (auto* trigger = startGameButton.get())
        trigger->onPointerDown.subscribe(this, &StartPanel::StartGameButtonClicked);
    else
        ui::missing(*this, "startGameButton");
    ui::onClick(this, settingsButton, "settingsButton", &StartPanel::SettingButtonClicked);
    ui::onClick(this, developerPage, "developerPage", &StartPanel::ActivateDeveloperPage);
}

void StartPanel::onDestroy() {
    GameController::OnTotalMoneyChanged.unsubscribe(this, &StartPanel::SetCollectableText);
}

void StartPanel::Show() {
    Panel::Show();
    // Raised before the Adjust calls, so whatever subscribers do to these pieces, the flags and
    // saved values are applied last.
    OnStartPanelShown.raise();
    AdjustCollectable();
    AdjustSettingButton();
    AdjustLevelText();
    AdjustDeveloperPage();
}

void StartPanel::Hide() {
    Panel::Hide();
    OnStartPanelHide.raise();
}

void StartPanel::StartGameButtonClicked() {
    // Nothing is pushed, so the history gets no entry that would lead back to the start screen
    // from play.
    PanelManager::ShowPanel<GamePlayPanel>(false, true);
    EventController::SendLevelStartedEvent(Data::GetInt(Data::Level, 1));
    OnLevelStarted.raise();
}

void StartPanel::SettingButtonClicked() {
    // Pushed here, unlike at level start, so that closing the settings returns to this panel.
    PanelManager::ShowPanel<SettingsPanel>(true, true);
    OnSettingsButtonPressed.raise();
}

void StartPanel::ActivateDeveloperPage() {
    // Only ever switches the object on; nothing in this class switches it off.
    ui::setActive(*this, variableManager.get(), "variableManager", true);
}

void StartPanel::SetCollectableText() {
    // Reads the saved total, not a value from the event, so the event and AdjustCollectable can
    // share this method. With nothing saved it shows 0.
    ui::setText(*this, collectableText.get(), "collectableText",
                ZorvikSDK::Zorvik::ConvertNumberToString(Data::GetFloat(Data::TotalCurrency, 0), false));
}

void StartPanel::AdjustCollectable() {
    ui::setActive(*this, collectable.get(), "collectable", activateCollectable);
    // The text is written only when the piece is on, so a panel with the flag off needs no
    // collectableText and logs nothing about it.
    if (activateCollectable) SetCollectableText();
}

void StartPanel::AdjustSettingButton() {
    ui::setActive(*this, settingsButton.get(), "settingsButton", activateSettingButton);
}

void StartPanel::AdjustLevelText() {
    ui::setActive(*this, level.get(), "level", activateShowLevelText);
    if (activateShowLevelText) ui::setText(*this, levelText.get(), "levelText", ui::levelLabel());
}

void StartPanel::AdjustDeveloperPage() {
    ui::setActive(*this, developerPage.get(), "developerPage", activateDeveloperPage);
}

void StartPanel::reflect(engine::TypeBuilder<StartPanel>& t) {
    t.field("level", &StartPanel::level)
        .field("levelText", &StartPanel::levelText)
        .field("startGameButton", &StartPanel::startGameButton)
        .field("settingsButton", &StartPanel::settingsButton)
        .field("collectable", &StartPanel::collectable)
        .field("collectableText", &StartPanel::collectableText)
        .field("developerPage", &StartPanel::developerPage)
        .field("variableManager", &StartPanel::variableManager)
        .field("activateCollectable", &StartPanel::activateCollectable)
        .field("activateSettingButton", &StartPanel::activateSettingButton)
        .field("activateShowLevelText", &StartPanel::activateShowLevelText)
        .field("activateDeveloperPage", &StartPanel::activateDeveloperPage);
}

}  // namespace game
