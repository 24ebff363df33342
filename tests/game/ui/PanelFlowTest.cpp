/*
 * Drives the game's panels through built levels and checks which panel is current, which objects
 * are active and how deep the history is. Each test sets its options or scene changes first, calls
 * startLevel() to build the level from them, then acts through button events or app pauses. The
 * outcome is read back from PanelManager, whose state and events are static, so a handler added in
 * a test is taken off again before the test ends.
 */
#include "tests/game/core/GameRig.h"

#include "engine/core/TypeRegistry.h"

namespace {

using game::PanelManager;

struct PanelFlow : gametest::GameRig {
    void toPlay() {
        // Raises the pointer-down event itself instead of using click(), and does so inside
        // during().
        during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    }
    std::size_t history() const { return PanelManager::Instance()->_history.size(); }
    void background() {
        rt.sendAppPause(true);
        rt.sendAppPause(false);  // coming back changes nothing
    }
};

TEST_F(PanelFlow, StartsOnTheStartingPanelWithTheOthersHidden) {
    int initialised = 0;
    // The handler holds a reference to a local and the event is static, so the id is kept to
    // unsubscribe it before the local goes away.
    auto id = PanelManager::OnPanelsInitialized.subscribe([&] { ++initialised; });
    // A value other than 0 beforehand makes the later 0 proof of a reset and not just of a fresh
    // default.
    session->Value = 5;
    startLevel();
    PanelManager::OnPanelsInitialized.unsubscribe(id);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(session->Value, 0);  // the controller zeroed the level money
    EXPECT_EQ(current(), "StartPanel");
    EXPECT_TRUE(panel<game::StartPanel>()->object().activeSelf());
    for (game::Panel* p :
         std::initializer_list<game::Panel*>{panel<game::GamePlayPanel>(), panel<game::PausePanel>(),
                                             panel<game::SettingsPanel>(), panel<game::GameOverPanel>()})
        EXPECT_FALSE(p->object().activeSelf()) << p->typeName();
    EXPECT_EQ(panel<game::StartPanel>()->levelText->text, "Level 1");
    EXPECT_EQ(panel<game::StartPanel>()->collectableText->text, "50");
}

TEST_F(PanelFlow, OverlaysReturnThroughTheHistory) {
    startLevel();
    toPlay();
    click(panel<game::GamePlayPanel>()->pauseButton);
    EXPECT_EQ(current(), "PausePanel");
    click(panel<game::PausePanel>()->settingsButton);
    EXPECT_EQ(current(), "SettingsPanel");
    // Gameplay and the pause panel both wait in the history here, one added by each overlay
    // opened. The two closes below take them off again, newest first, down to 0.
    EXPECT_EQ(history(), 2u);
    click(panel<game::SettingsPanel>()->closeButton);
    EXPECT_EQ(current(), "PausePanel");
    EXPECT_TRUE(panel<game::PausePanel>()->object().activeSelf());
    click(panel<game::PausePanel>()->tapToContinue);
    EXPECT_EQ(current(), "GamePlayPanel");
    EXPECT_EQ(history(), 0u);
    PanelManager::ShowLastPanelOnHistory();  // empty history: nothing happens
    EXPECT_EQ(current(), "GamePlayPanel");
}

TEST_F(PanelFlow, SettingsFromTheStartPanelComesBackToIt) {
    startLevel();
    int shown = 0;
    // Subscribed after startLevel(), so the first showing is not counted and the 1 below is the
    // return from settings alone.
    auto id = game::StartPanel::OnStartPanelShown.subscribe([&] { ++shown; });
    click(panel<game::StartPanel>()->settingsButton);
    EXPECT_FALSE(panel<game::StartPanel>()->object().activeSelf());
    click(panel<game::SettingsPanel>()->closeButton);
    game::StartPanel::OnStartPanelShown.unsubscribe(id);
    EXPECT_EQ(current(), "StartPanel");
    EXPECT_EQ(shown, 1);
}

TEST_F(PanelFlow, BackgroundPausesOnlyLivePlay) {
    startLevel();
    background();  // start panel current: nothing
    EXPECT_EQ(current(), "StartPanel");
    toPlay();
    background();  // started from the start panel: pauses at once, the flag stays false
    EXPECT_EQ(current(), "PausePanel");
    EXPECT_EQ(store->getInt("AppTrackingTransparencyShown"), 0);
    background();  // the pause panel is current: nothing
    // Still 1: a second pause on top of the first would have added another entry.
    EXPECT_EQ(history(), 1u);
    click(panel<game::PausePanel>()->tapToContinue);
    // Gameplay is current again, so only the stopped time can keep the next background from
    // pausing.
    rt.time().setTimeScale(0);
    background();  // time stopped: nothing
    EXPECT_EQ(current(), "GamePlayPanel");
}

TEST_F(PanelFlow, AGameStartingInPlaySwallowsTheFirstBackground) {
    options.startWithGamePlay = true;
    startLevel();
    EXPECT_EQ(current(), "GamePlayPanel");
    background();
    EXPECT_EQ(current(), "GamePlayPanel");
    // The first background leaves 1 in the store instead of pausing. The second one finds the flag
    // set and pauses.
    EXPECT_EQ(store->getInt("AppTrackingTransparencyShown"), 1);
    background();
    EXPECT_EQ(current(), "PausePanel");
}

class SpecialPlayPanel : public game::GamePlayPanel {};

TEST_F(PanelFlow, DerivedPanelsMatchAndTheProbeNamesThem) {
    // Gives the new type the name and base that the checks by name below rely on.
    engine::TypeRegistry::instance().add<SpecialPlayPanel, game::GamePlayPanel>("SpecialPlayPanel");
    extend = [](engine::Scene&, engine::SceneObject& canvas) {
        auto* pm = canvas.getComponent<PanelManager>();
        auto* special = canvas.scene()->createObject("Special", &canvas)->addComponent<SpecialPlayPanel>();
        // The cast also matches the derived panel, so the stock gameplay panel is erased before
        // the special one joins the list. In the other order both would be removed.
        std::erase_if(pm->_panels, [](auto& p) { return dynamic_cast<game::GamePlayPanel*>(p.get()); });
        pm->_panels.emplace_back(special);
    };
    startLevel();
    EXPECT_EQ(PanelManager::currentPanel(), panel<game::StartPanel>());
    // Asked for by its base type, the derived panel is the one that answers.
    PanelManager::ShowPanel<game::GamePlayPanel>(false, true);
    EXPECT_EQ(current(), "SpecialPlayPanel");
    EXPECT_TRUE(PanelManager::IsPanelActive<game::GamePlayPanel>());
    EXPECT_TRUE(PanelManager::currentPanelIsA("GamePlayPanel"));
    EXPECT_TRUE(PanelManager::currentPanelIsA("Panel"));
    EXPECT_FALSE(PanelManager::currentPanelIsA("StartPanel"));
    // An unregistered name is simply no match, not an error.
    EXPECT_FALSE(PanelManager::currentPanelIsA("NoSuchType"));
}

}  // namespace
