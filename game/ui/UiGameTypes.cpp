// Registers the panels and UI helpers with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/LevelSliderController.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlainPanels.h"
#include "game/ui/RecordingPanel.h"
#include "game/ui/SafeAreaFitter.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UpgradeButtonController.h"
#include "game/ui/UpgradePanel.h"

namespace game {

void registerUiGameTypes(engine::TypeRegistry& r) {
    using engine::Component;
    // The numbers repeat Panel::SidePanels by hand, so a changed value must be changed in both
    // places. Each is a single bit because Panel::shares tests with a bitwise AND: a mask of 3
    // matches startPanel and gamePlayPanel but not levelCompletedPanel (4).
    r.addEnum<Panel::SidePanels>(
        "SidePanels",
        {{"startPanel", 1}, {"gamePlayPanel", 2}, {"levelCompletedPanel", 4}, {"gameOverPanel", 8}});
    // The second template argument is the base type, and PanelManager::currentPanelIsA relies on
    // these links: asking for "Panel" also matches a current StartPanel. Give a new panel its own
    // line with its true base, or lookups by name will not find it.
    r.add<Panel, Component>("Panel");
    r.add<StartPanel, Panel>("StartPanel");
    r.add<GamePlayPanel, Panel>("GamePlayPanel");
    r.add<LevelCompletedPanel, Panel>("LevelCompletedPanel");
    r.add<GameOverPanel, Panel>("GameOverPanel");
    r.add<PausePanel, Panel>("PausePanel");
    r.add<SettingsPanel, Panel>("SettingsPanel");
    r.add<SettingsMenuPanel, Panel>("SettingsMenuPanel");
    r.add<MainMenuPanel, Panel>("MainMenuPanel");
    r.add<PopUpPanel, Panel>("PopUpPanel");
    r.add<UpgradePanel, Panel>("UpgradePanel");
    r.add<RecordingPanel, Panel>("RecordingPanel");
    // Registered under Component, as are the helpers below, because none of them is a Panel.
    r.add<PanelManager, Component>("PanelManager");
    r.add<UpgradeButtonController, Component>("UpgradeButtonController");
    r.add<LevelSliderController, Component>("LevelSliderController");
    r.add<SafeAreaFitter, Component>("SafeAreaFitter");

    // Operations a script may `call`.
    r.extend<StartPanel>()
        .operation("StartGameButtonClicked", &StartPanel::StartGameButtonClicked)
        .operation("SettingButtonClicked", &StartPanel::SettingButtonClicked);
}

}  // namespace game
