/*
 * Drives a headless run through its levels: the saved level number picks a scene, a touch on the
 * start panel begins play, and the game controller records a win or a loss. The fixtures share one
 * rig, and the tests read the result from its store, logs, analytics and active scene. Options and
 * seeded store values go in before the scene loads, because the level starts from them.
 */
#include "game/core/EventController.h"
#include "game/core/LevelController.h"
#include "game/core/RemoteVariables.h"
#include "game/core/SceneIndexRule.h"
#include "game/ui/LevelSliderController.h"
#include "tests/game/core/GameRig.h"

namespace {

using game::GameController;

struct LevelFlow : gametest::GameRig {
    void touchStart() {
        during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    }
    // The level must load first: startLevel runs the frame that initialises the panels, and only
    // then does the start panel have a button to touch.
    void play() {
        startLevel();
        touchStart();
    }
};

// Two of the scenes are not levels, so 7 scenes leave 5. Level 6 gives 6 mod 5 = 1, while level 5
// leaves remainder 0 and takes the last index, 5, which is what the wrapped flag marks.
TEST(SceneIndexRule, LevelsWrapOverTheLevelScenes) {
    struct Case {
        int level, scenes, index;
        bool wrapped;
    } cases[] = {{1, 7, 1, false}, {5, 7, 5, true},  {6, 7, 1, false},
                 {10, 7, 5, true}, {7, 7, 2, false}, {1, 3, 1, true}};
    for (const Case& c : cases) {
        auto i = game::sceneIndexFor(c.level, c.scenes);
        ASSERT_TRUE(i) << c.level;
        EXPECT_EQ(i->index, c.index) << c.level;
        EXPECT_EQ(i->wrapped, c.wrapped) << c.level;
    }
    // Two scenes leave no level scene to choose, so there is no index. A negative level still
    // lands in range: -1 counts back from 5 to 4.
    EXPECT_FALSE(game::sceneIndexFor(1, 2));
    EXPECT_EQ(game::sceneIndexFor(-1, 7)->index, 4);
}

TEST_F(LevelFlow, NextLevelLoadsByTheIndexRuleAndLogsWhichCase) {
    installServices();
    store->setFloat("Version", 1);
    store->setInt("Level", 5);
    startLevel("Level 4");
    // The load is asked for inside a frame and carried out at that frame's end, so the new scene
    // is already active when during returns.
    during([] { GameController::Instance()->LoadNextLevel(); });
    EXPECT_EQ(rt.activeScene().name(), "Level 5");
    EXPECT_TRUE(logged("Check 1: Real Level - 5 , Scene Count - 7"));
    // Level 6 over 5 level scenes has remainder 1, so the other log text appears, and it prints
    // the remainder, not the saved 6.
    store->setInt("Level", 6);
    during([] { GameController::Instance()->LoadNextLevel(); });
    EXPECT_EQ(rt.activeScene().name(), "Level 1");
    EXPECT_TRUE(logged("Check 2: Real Level - 1 , Scene Count - 7"));
}

TEST_F(LevelFlow, AWonLevelSendsStartedThenCompletedAndBanks) {
    play();
    EXPECT_EQ(current(), "GamePlayPanel");
    // The 12 earned in this session is added to the 100 already saved, which makes the 112
    // expected below.
    session->Value = 12;
    store->setFloat("TotalCurrency", 100);
    gc()->LevelCompleted();
    EXPECT_EQ(current(), "LevelCompletedPanel");
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 112);
    // The level and the money are already written out when LevelCompleted returns, so quitting on
    // the completed panel loses neither.
    EXPECT_FALSE(store->hasUnsavedChanges());
    // The panel read the level before it was raised.
    EXPECT_EQ(panel<game::LevelCompletedPanel>()->levelText->text, "Level 1");
    gc()->LevelCompleted();  // second completion: ignored
    EXPECT_EQ(store->getInt("Level"), 2);
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"started 1", "completed 1"}));
    EXPECT_TRUE(logged("Orvane Level Started Event: Level1"));
    EXPECT_TRUE(logged("Orvane Level Completed: Level1"));
    click(panel<game::LevelCompletedPanel>()->nextLevelButton);
    EXPECT_EQ(rt.activeScene().name(), "Level 2");
    EXPECT_EQ(session->Value, 0);
}

TEST_F(LevelFlow, ALostLevelSendsFailedAndRestartKeepsTheLevel) {
    play();
    // The slider value is static and would outlive the scene. It starts at 3 here so that the
    // reset to 0 on game over can be seen.
    game::LevelSliderController::value = 3;
    gc()->GameOver();
    EXPECT_EQ(current(), "GameOverPanel");
    EXPECT_EQ(game::LevelSliderController::value, 0);
    gc()->LevelCompleted();  // completion after failing: ignored
    EXPECT_EQ(store->getInt("Level"), 1);
    click(panel<game::GameOverPanel>()->tapToRestartButton);
    EXPECT_EQ(source->loads.back(), "Level 1");
    // The restart has already loaded the scene, so only the touch is needed. The second "started
    // 1" shows that the loss did not move the level on.
    touchStart();
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"started 1", "failed 1", "started 1"}));
    EXPECT_TRUE(logged("Orvane Level Failed Event: Level1"));
}

// With passLevel off, a win moves from level 4 to 5 without leaving the gameplay panel: one call
// sends both the completed and the next started event.
TEST_F(LevelFlow, SameSceneCompletionAdvancesInPlace) {
    options.passLevel = false;
    installServices();
    store->setFloat("Version", 1);
    store->setInt("Level", 4);
    play();
    // Reading the events also empties the list, so this drops the "started 4" from play and leaves
    // only what the completion sends.
    analyticsEvents();
    session->Value = 9;
    gc()->LevelCompleted();
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"completed 4", "started 5"}));
    EXPECT_EQ(store->getInt("Level"), 5);
    EXPECT_EQ(current(), "GamePlayPanel");
    EXPECT_EQ(store->getFloat("TotalCurrency"), 0);  // nothing banked
    std::size_t loads = source->loads.size();
    // The saved level is 5, yet "Level 1" loads again, so in this mode the index rule does not
    // choose the scene.
    during([this] { gc()->LoadNextLevel(); });
    EXPECT_EQ(source->loads.size(), loads + 1);
    EXPECT_EQ(source->loads.back(), "Level 1");  // the same scene again
}

TEST_F(LevelFlow, AnUninitialisedClientDropsEventsWithErrors) {
    options.analyticsInitialized = false;
    play();
    gc()->GameOver();
    EXPECT_TRUE(analyticsEvents().empty());
    EXPECT_TRUE(logged("Orvane is not initialized"));
    EXPECT_TRUE(logged("Level Started Event Error: Orvane is not initialized "));
    EXPECT_TRUE(logged("Level Failed Event Error: Orvane is not initialized "));
    // Called directly because the flow above only reaches the started and failed events.
    game::EventController::SendLevelCompletedEvent(3);
    EXPECT_TRUE(logged("Level Completed Event Error: Orvane is not initialized "));
}

TEST_F(LevelFlow, SetCollectableDoesNotClamp) {
    startLevel();
    int raised = 0;
    // The event is static and the handler refers to a local counter, so it must be unsubscribed
    // before the test ends.
    auto id = GameController::OnTotalMoneyChanged.subscribe([&] { ++raised; });
    // The expected -30 is a starting total of 50 less 80, with no floor at zero.
    gc()->SetCollectable(-80);
    GameController::OnTotalMoneyChanged.unsubscribe(id);
    EXPECT_EQ(store->getFloat("TotalCurrency"), -30);
    EXPECT_EQ(raised, 1);
}

TEST_F(LevelFlow, ASecondControllerRemovesItself) {
    startLevel();
    GameController* first = gc();
    // The duplicate goes away during the next frame, so this pointer must not be followed after
    // it.
    auto* dup = rt.activeScene().createObject("Dup")->addComponent<GameController>();
    rt.frame();
    EXPECT_EQ(gc(), first);
    EXPECT_EQ(rt.activeScene().findComponents<GameController>().size(), 1u);
    EXPECT_NE(rt.activeScene().findPath("Dup"), nullptr);  // its object stays
    (void)dup;
}

TEST_F(LevelFlow, TheProfileLinkComesFromTheContent) {
    startLevel();
    gc()->OpenInstagramPage();
    EXPECT_TRUE(links->opened().empty());
    EXPECT_TRUE(logged("no profile link is set"));
    auto link = std::make_shared<game::StringVariable>();
    link->Value = "studio://profile";
    // The hook runs while a level scene is being built, so the link only takes effect with the
    // second startLevel. Capturing the pointer by value keeps the asset alive for later builds.
    extend = [link](engine::Scene& s, engine::SceneObject&) {
        s.findComponent<GameController>(true)->ZorvikURL = link;
    };
    startLevel();
    gc()->OpenInstagramPage();
    EXPECT_EQ(links->opened(), (std::vector<std::string>{"studio://profile"}));
}

struct Loader : gametest::GameRig {};

TEST_F(Loader, LoadsTheSavedLevelsSceneAfterOneFrame) {
    installServices();
    struct Case {
        int level;  // 0: absent
        const char* scene;
    } cases[] = {{0, "Level 1"}, {6, "Level 1"}, {5, "Level 5"}};
    for (const Case& c : cases) {
        // Each case starts from an empty store, otherwise a level from the case before would stand
        // in for an absent one.
        store->deleteAll();
        if (c.level) store->setInt("Level", c.level);
        rt.loadScene("Loader");
        rt.frame();  // the loader's first frame: the routine waits one frame
        EXPECT_EQ(rt.activeScene().name(), "Loader");
        rt.frame();
        EXPECT_EQ(rt.activeScene().name(), c.scene) << c.level;
    }
}

TEST_F(Loader, StopLoadRoutineLoadsAtOnceAndOnlyOnce) {
    installServices();
    rt.loadScene("Loader");
    during([this] { rt.activeScene().findComponent<game::LevelController>()->StopLoadRoutine(); });
    EXPECT_EQ(rt.activeScene().name(), "Level 1");  // within the loader's first frame
    // Extra frames give the waiting routine its chance to run. A count of one shows that stopping
    // it also cancelled its own load.
    rt.frames(3);
    EXPECT_EQ(std::count(source->loads.begin(), source->loads.end(), "Level 1"), 1);
}

TEST_F(Loader, RemoteValuesAreReadOnceByTheSurvivor) {
    // The start level is left out of these values on purpose of the check below, where it keeps
    // its default of 1.
    remoteValues = {{"interstitial_wait_time", 30}, {"show_economy_button", true}};
    installServices();
    extend = [](engine::Scene& s, engine::SceneObject&) {
        s.createObject("Remote")->addComponent<game::RemoteVariables>();
    };
    startLevel();
    EXPECT_EQ(game::RemoteVariables::interstitialWaitTime, 30);
    EXPECT_EQ(game::RemoteVariables::interstitial_start_level, 1);
    EXPECT_TRUE(game::RemoteVariables::show_economy_button);
    auto* survivor = game::RemoteVariables::instance.get();
    *remote = engine::RemoteConfig(nlohmann::json{{"interstitial_wait_time", 99}});
    // This scene adds a second Remote object. The value staying at 30 instead of 99 shows that
    // neither the copy nor the survivor read the service again.
    rt.loadScene("Level 2");
    rt.frame();
    EXPECT_EQ(game::RemoteVariables::instance.get(), survivor);
    EXPECT_EQ(game::RemoteVariables::interstitialWaitTime, 30);
    EXPECT_EQ(rt.activeScene().findPath("Remote"), nullptr);  // the copy went with its object
    EXPECT_EQ(game::RemoteVariables::SplitToArray("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    // The flag is static and would stay true for tests that run later in the same process.
    game::RemoteVariables::show_economy_button = false;
}

}  // namespace
