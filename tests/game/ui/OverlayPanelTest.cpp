/*
 * Checks how the pause, settings, game over and start panels affect time, sound and saved settings
 * as they open over one another. Pause and settings both stop time, but pause also silences the
 * listener, and leaving it brings back the volume that the saved sound setting calls for. The
 * order of clicks therefore matters, since closing settings over pause opens the pause panel again
 * and mutes once more. The last tests cover how money is written and which panel parts the flags
 * switch.
 */
#include "tests/game/core/GameRig.h"

namespace {

struct Overlays : gametest::GameRig {
    void play() {
        startLevel();
        during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    }
    // Time scale first, listener volume second, compared as a pair so that a step which disturbs
    // either one fails.
    std::pair<float, float> state() { return {rt.time().timeScale(), audio->listenerVolume()}; }
    using State = std::pair<float, float>;
    engine::Image* picture(const engine::Handle<engine::Button>& b) {
        return b->getComponent<engine::Image>();
    }
};

// Time stays stopped through the whole detour and runs again when the pause panel is left, while
// the sound goes off, on, off and on.
TEST_F(Overlays, TimeScaleAndVolumeAcrossPauseAndSettings) {
    play();
    auto* pause = panel<game::PausePanel>();
    auto* settings = panel<game::SettingsPanel>();
    click(panel<game::GamePlayPanel>()->pauseButton);
    EXPECT_EQ(state(), State(0, 0));
    click(pause->settingsButton);
    EXPECT_EQ(state(), State(0, 1));  // the pause panel's disable step restored the sound
    click(settings->closeButton);
    EXPECT_EQ(state(), State(0, 0));
    click(pause->tapToContinue);
    EXPECT_EQ(state(), State(1, 1));
}

// Leaving pause must follow the saved setting and not simply restore full volume: with Sound
// disabled, time runs again at volume 0.
TEST_F(Overlays, MutingInSettingsOverPauseStaysMuted) {
    play();
    click(panel<game::GamePlayPanel>()->pauseButton);
    click(panel<game::PausePanel>()->settingsButton);
    click(panel<game::SettingsPanel>()->soundButton);
    EXPECT_EQ(store->getString("Sound"), "Disabled");
    EXPECT_EQ(picture(panel<game::SettingsPanel>()->soundButton)->picture, "soundOff");
    click(panel<game::SettingsPanel>()->closeButton);
    click(panel<game::PausePanel>()->tapToContinue);
    EXPECT_EQ(state(), State(1, 0));
    // Turning it on again over the pause panel is heard at once, and muted when pause returns.
    click(panel<game::GamePlayPanel>()->pauseButton);
    click(panel<game::PausePanel>()->settingsButton);
    click(panel<game::SettingsPanel>()->soundButton);
    EXPECT_EQ(state(), State(0, 1));
    click(panel<game::SettingsPanel>()->closeButton);
    EXPECT_EQ(state(), State(0, 0));
}

TEST_F(Overlays, SettingsOverAMainPanelLeavesTheVolumeAlone) {
    startLevel();
    // Half volume differs from both muted and full, so any write of 0 or 1 by the settings panel
    // would show up.
    audio->setListenerVolume(0.5f);
    click(panel<game::StartPanel>()->settingsButton);
    EXPECT_EQ(state(), State(0, 0.5f));
    click(panel<game::SettingsPanel>()->closeButton);
    EXPECT_EQ(state(), State(1, 0.5f));
}

TEST_F(Overlays, TogglesShowAndSaveTheirState) {
    startLevel();
    auto* settings = panel<game::SettingsPanel>();
    click(panel<game::StartPanel>()->settingsButton);
    EXPECT_EQ(picture(settings->soundButton)->picture, "soundOn");
    EXPECT_EQ(picture(settings->vibrationButton)->picture, "vibrationOn");
    // Leaves an unrelated change waiting in the store. The toggle must save the store as well as
    // set its own key, so nothing is left unsaved afterwards.
    store->setInt("Probe", 1);
    click(settings->vibrationButton);
    EXPECT_EQ(store->getString("Vibration"), "Disabled");
    EXPECT_EQ(picture(settings->vibrationButton)->picture, "vibrationOff");
    EXPECT_FALSE(store->hasUnsavedChanges());
    click(settings->vibrationButton);
    EXPECT_EQ(store->getString("Vibration"), "Enabled");
    store->deleteKey("Sound");  // an absent key counts as on: the press turns it off
    click(settings->soundButton);
    EXPECT_EQ(store->getString("Sound"), "Disabled");
}

// The same 1500 is written out in full on the game over panel and shortened to 1.5K on the start
// panel.
TEST_F(Overlays, GameOverShowsTheMoneyInFullDigits) {
    play();
    store->setFloat("TotalCurrency", 1500);
    gc()->GameOver();
    EXPECT_EQ(panel<game::GameOverPanel>()->collectableText->text, "1500");
    EXPECT_EQ(panel<game::GameOverPanel>()->levelText->text, "Level 1");
    game::PanelManager::ShowPanel<game::StartPanel>(false, true);
    EXPECT_EQ(panel<game::StartPanel>()->collectableText->text, "1.5K");
}

TEST_F(Overlays, FlagsSwitchPanelPartsOff) {
    // The flags are set through this hook before startLevel(), so they are in place when the
    // panels open.
    extend = [](engine::Scene& s, engine::SceneObject&) {
        auto* start = s.findComponent<game::StartPanel>(true);
        start->activateShowLevelText = false;
        start->activateCollectable = false;
        start->activateDeveloperPage = true;
        auto* play = s.findComponent<game::GamePlayPanel>(true);
        play->showRetryButton = false;
        play->openLevelSlider = true;
    };
    startLevel();
    auto* start = panel<game::StartPanel>();
    EXPECT_FALSE(start->level->activeSelf());
    // The level text is left empty as well as hidden.
    EXPECT_EQ(start->levelText->text, "");
    EXPECT_FALSE(start->collectable->activeSelf());
    EXPECT_TRUE(start->developerPage->object().activeSelf());
    click(start->developerPage);
    EXPECT_TRUE(start->variableManager->activeSelf());
    // The gameplay panel's flags are checked after the start press, which is what brings that
    // panel up.
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    EXPECT_FALSE(panel<game::GamePlayPanel>()->retryButton->object().activeSelf());
    EXPECT_TRUE(panel<game::GamePlayPanel>()->levelSlider->activeSelf());
}

}  // namespace
