// The runner-merge board, the run and the finish on the shipped levels: equipping, unequipping,
// merging into the equipped object, the saved board across scene loads and program restarts.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Screen.h"
#include "engine/services/HapticDevice.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Button.h"
#include "game/core/Data.h"
#include "game/core/Variables.h"
#include "game/mergerunner/MergeRunnerPlayerController.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/PanelManager.h"
#include "tests/engine/store/TempFolder.h"
#include "tests/game/mergerunner/MergeRunnerSession.h"

namespace {

using game::RunnerMergeGateController;
using mergerunnertest::Session;

class MergeRunnerBoard : public ::testing::Test {
  protected:
    MergeRunnerBoard() : s(folder / "store.sqlite") {
        s.rt().log().addSink(capture);
        s.frames(5);
        s.play("Level 1");
        resets = RunnerMergeGateController::ResetSkin.subscribe(
            [this](RunnerMergeGateController::ObjectTypes) { ++resetCount; });
    }
    ~MergeRunnerBoard() override {
        RunnerMergeGateController::ResetSkin.unsubscribe(resets);
        s.rt().log().removeSink(capture);
    }

    // Two objects of version one merged on holder 02: a version two there, holder 01 empty.
    void makeTwo() {
        s.buy(true);
        s.buy(true);
        s.drag("01 Holder", "02 Holder");
    }
    // The kinds of the haptic pulses since the last call.
    std::vector<engine::HapticKind> kinds() {
        std::vector<engine::HapticKind> out;
        for (const engine::HapticPulse& p : s.session.recordedHaptics()->take()) out.push_back(p.kind);
        return out;
    }
    bool loggedError(const std::string& text) { return capture->containsError(text); }

    enginetest::TempFolder folder;  // before the session, which keeps its store file open
    Session s;
    std::shared_ptr<engine::CaptureLogSink> capture = std::make_shared<engine::CaptureLogSink>();
    engine::Event<RunnerMergeGateController::ObjectTypes>::Id resets = 0;
    int resetCount = 0;
};

TEST_F(MergeRunnerBoard, EquippingRefusesTheLowestVersionAndTakesAHigherOne) {
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 1);  // the first-run set-up
    EXPECT_EQ(s.saved(game::Data::IngameMetal), 1);
    makeTwo();
    ASSERT_NE(s.objectOn("02 Holder"), nullptr);
    EXPECT_EQ(s.objectOn("02 Holder")->GetAvailableVersion(), 1);
    s.buy(true);  // a version one on 01
    s.session.recordedHaptics()->take();
    s.drag("01 Holder", "Equip 1");
    EXPECT_EQ(kinds(),
              (std::vector<engine::HapticKind>{engine::HapticKind::Soft, engine::HapticKind::Failure}));
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 1);
    ASSERT_NE(s.objectOn("01 Holder"), nullptr);  // sent back
    EXPECT_FALSE(s.lit(1));
    EXPECT_EQ(resetCount, 0);

    s.drag("02 Holder", "Equip 2");
    EXPECT_EQ(kinds(),
              (std::vector<engine::HapticKind>{engine::HapticKind::Soft, engine::HapticKind::Heavy}));
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 2);
    EXPECT_EQ(s.saved(game::Data::IngameMetal), 1);
    ASSERT_NE(s.objectOn("02 Holder"), nullptr);  // the object stays on its merge-area holder
    EXPECT_TRUE(s.lit(2));
    EXPECT_EQ(s.saved("02 Holder0"), 1);
    EXPECT_EQ(game::RunnerMergeGameManager::Instance()->currentObjectType1.get(),
              &s.holder("02 Holder")->object());
    EXPECT_EQ(resetCount, 1);
    // An equipped object cannot be lifted: a drag from it only unequips it.
    s.drag("02 Holder", "05 Holder");
    EXPECT_NE(s.objectOn("02 Holder"), nullptr);
    EXPECT_EQ(s.objectOn("05 Holder"), nullptr);
    EXPECT_FALSE(s.lit(2));
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 1);
    EXPECT_EQ(resetCount, 2);
    s.drag("02 Holder", "05 Holder");  // the next press lifts it
    EXPECT_NE(s.objectOn("05 Holder"), nullptr);
}

TEST_F(MergeRunnerBoard, AnEqualObjectMergesIntoTheEquippedOneAndAHigherEquipMovesTheBase) {
    makeTwo();
    s.drag("02 Holder", "Equip 1");
    s.buy(true);  // 02 is taken: the new ones land on 01 and 03
    s.buy(true);
    ASSERT_NE(s.objectOn("01 Holder"), nullptr);
    ASSERT_NE(s.objectOn("03 Holder"), nullptr);
    s.drag("01 Holder", "03 Holder");  // a second version two on 03
    s.drag("03 Holder", "02 Holder");  // fed into the equipped one
    EXPECT_EQ(s.objectOn("02 Holder")->GetAvailableVersion(), 2);
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 3);
    EXPECT_TRUE(s.lit(2));
    // A metal object of the same version does not merge with a weapon.
    s.buy(false);
    s.buy(false);
    s.drag("01 Holder", "03 Holder");
    s.drag("03 Holder", "02 Holder");
    EXPECT_EQ(s.objectOn("02 Holder")->GetAvailableVersion(), 2);
    ASSERT_NE(s.objectOn("03 Holder"), nullptr);
    EXPECT_EQ(s.objectOn("03 Holder")->objectType, RunnerMergeGateController::ObjectTypes::ObjectType2);
    s.drag("03 Holder", "Equip 2");  // metal level 2, on its own base
    EXPECT_EQ(s.saved(game::Data::IngameMetal), 2);
    EXPECT_TRUE(s.lit(3));
    EXPECT_TRUE(s.lit(2));
}

TEST_F(MergeRunnerBoard, AHigherEquipOfTheSameTypeMovesTheFlagAndFreesTheOldObject) {
    makeTwo();
    s.drag("02 Holder", "Equip 1");
    for (int i = 0; i < 4; ++i) s.buy(true);  // 01, 03, 04, 05
    s.drag("01 Holder", "03 Holder");
    s.drag("04 Holder", "05 Holder");
    s.drag("03 Holder", "05 Holder");  // a version three on 05
    ASSERT_EQ(s.objectOn("05 Holder")->GetAvailableVersion(), 2);
    s.drag("05 Holder", "Equip 1");
    EXPECT_FALSE(s.lit(2));
    EXPECT_TRUE(s.lit(5));
    EXPECT_EQ(s.saved("02 Holder0"), 0);
    EXPECT_EQ(s.saved(game::Data::IngameWeapon), 3);
    s.drag("02 Holder", "07 Holder");  // the old one lifts again
    EXPECT_NE(s.objectOn("07 Holder"), nullptr);
}

TEST_F(MergeRunnerBoard, TheSavedBoardIsRebuiltAndBadValuesAreSkippedByName) {
    makeTwo();
    s.drag("02 Holder", "Equip 1");
    s.buy(false);  // a metal one on 01
    engine::Store& store = *s.rt().service<engine::Store>();
    engine::StoredSettings::setVector2(store, "09 Holder", {7, 2});  // no such type
    engine::StoredSettings::setVector2(store, "12 Holder", {1, 1});  // no such holder
    store.save();
    s.play("Level 2");
    EXPECT_EQ(s.objectOn("01 Holder")->objectType, RunnerMergeGateController::ObjectTypes::ObjectType2);
    EXPECT_EQ(s.objectOn("01 Holder")->GetAvailableVersion(), 0);
    EXPECT_EQ(s.objectOn("02 Holder")->GetAvailableVersion(), 1);
    EXPECT_EQ(s.objectOn("03 Holder"), nullptr);  // (0, 0): nothing
    EXPECT_EQ(s.objectOn("09 Holder"), nullptr);
    EXPECT_TRUE(loggedError("\"09 Holder\""));
    EXPECT_TRUE(loggedError("\"12 Holder\""));
    EXPECT_TRUE(s.lit(2));
    EXPECT_FALSE(s.lit(1));
    EXPECT_EQ(game::RunnerMergeGameManager::Instance()->currentObjectType1.get(),
              &s.holder("02 Holder")->object());
    EXPECT_EQ(store.getString("12 Holder", ""), engine::StoredSettings::encodeVector2({1, 1}));  // untouched
    // The equipped object is still not liftable after the reload.
    s.drag("02 Holder", "05 Holder");
    EXPECT_EQ(s.objectOn("05 Holder"), nullptr);
}

TEST_F(MergeRunnerBoard, TheRunStartsOnlyWithTheStartControlAndTheFirstObstacleFails) {
    auto* player = s.at("Track/Player")->getComponent<game::MergeRunnerPlayerController>();
    auto* follower = s.at("Track")->getComponent<engine::PathFollower>();
    auto* anim = s.at("Track/Player")->getComponent<engine::Animator>();
    const engine::Vec3 start = s.at("Track/Player")->position();
    s.rt().input().queuePointerDown({540, 500});
    s.frames(2);
    s.rt().input().queuePointerMove({800, 500});
    s.frames(30);
    s.rt().input().queuePointerUp();
    EXPECT_EQ(s.at("Track/Player")->position(), start);  // no run, no steering
    EXPECT_FALSE(anim->getBool("Run"));
    game::RunnerMergeGameManager::Instance()->StartGameButton();
    s.frames(2);
    EXPECT_FLOAT_EQ(follower->followSpeed, player->playerSpeed->Value);
    EXPECT_TRUE(anim->getBool("Run"));
    EXPECT_TRUE(s.at("Track/Run Camera")->activeSelf());
    // The buy buttons belong to the board: gone for the run, also after a pause.
    auto* pause = s.at("Canvas/SafeArea/GamePlayPanel/PauseButton")->getComponent<engine::Button>();
    pause->onClick.raise();
    s.frames(2);
    s.at("Canvas/SafeArea/PausePanel/ContinueButton")->getComponent<engine::Button>()->onClick.raise();
    s.frames(2);
    EXPECT_TRUE(game::PanelManager::IsPanelActive<game::GamePlayPanel>());
    EXPECT_FALSE(s.at("Canvas/SafeArea/UpgradePanel/Buttons/WeaponButton")->activeInHierarchy());
    // Straight down the middle: Level 1's first obstacle stands there.
    for (int i = 0; i < 600 && !game::PanelManager::IsPanelActive<game::GameOverPanel>(); ++i) s.frames(1);
    EXPECT_TRUE(game::PanelManager::IsPanelActive<game::GameOverPanel>());
    EXPECT_EQ(follower->followSpeed, 0);
    EXPECT_FALSE(anim->getBool("Run"));
}

TEST_F(MergeRunnerBoard, TheFinishLineCompletesTheLevelAndShowsTheEquippedLook) {
    makeTwo();
    s.drag("02 Holder", "Equip 1");
    for (engine::SceneObject* o : s.rt().activeScene().findWithTag("Obstacle")) o->setActive(false);
    game::RunnerMergeGameManager::Instance()->StartGameButton();
    s.frames(2);
    EXPECT_TRUE(s.at("Track/Player/Weapon Look/Level 2")->activeSelf());
    EXPECT_FALSE(s.at("Track/Player/Weapon Look/Level 1")->activeSelf());
    EXPECT_TRUE(s.at("Track/Player/Metal Look/Level 1")->activeSelf());
    for (int i = 0; i < 900 && !game::PanelManager::IsPanelActive<game::LevelCompletedPanel>(); ++i)
        s.frames(1);
    EXPECT_TRUE(game::PanelManager::IsPanelActive<game::LevelCompletedPanel>());
    EXPECT_EQ(s.saved(game::Data::Level), 2);
}

// The runner stands in view of the board, so it wears the equipped levels before any run: from
// the level's first frame (the next level after a level-up too) and at once when one changes.
TEST_F(MergeRunnerBoard, TheRunnerWearsTheEquippedLevelsOnTheBoard) {
    auto shown = [&](const char* look) {
        std::string levels;
        for (const auto& child : s.at(std::string("Track/Player/") + look)->children())
            if (child->activeSelf()) levels += child->name();
        return levels;
    };
    EXPECT_EQ(shown("Weapon Look"), "Level 1");
    makeTwo();
    s.drag("02 Holder", "Equip 1");
    EXPECT_EQ(shown("Weapon Look"), "Level 2");
    EXPECT_EQ(shown("Metal Look"), "Level 1");
    s.play("Level 2");
    EXPECT_EQ(shown("Weapon Look"), "Level 2");
    EXPECT_EQ(shown("Metal Look"), "Level 1");
}

TEST_F(MergeRunnerBoard, ABuyButtonNeedsMoneyAndAFreeHolder) {
    auto* button = s.at("Canvas/SafeArea/UpgradePanel/Buttons/WeaponButton")->getComponent<engine::Button>();
    EXPECT_TRUE(button->interactable);  // 60 to start with, a price of 10
    s.rt().service<engine::Store>()->setFloat(game::Data::TotalCurrency, 10000);
    for (int i = 0; i < 9; ++i) s.buy(i % 2 == 0);
    EXPECT_FALSE(button->interactable);  // the money is there, the board is full
    s.drag("01 Holder", "03 Holder");    // two weapons of version one merge: a holder is free again
    EXPECT_TRUE(button->interactable);
    button->onClick.raise();
    s.frames(12);
    ASSERT_NE(s.objectOn("01 Holder"), nullptr);  // the first free holder in board order
    EXPECT_FALSE(button->interactable);
}

TEST(MergeRunnerButtons, ABuyButtonKeepsItsLookUntilTheBoardHasItsHolders) {
    enginetest::TempFolder folder;
    Session s(folder / "store.sqlite");
    s.frames(5);
    s.rt().service<engine::Store>()->setFloat(game::Data::TotalCurrency, 5);  // below the price of 10
    s.rt().loadScene("Level 1");
    auto* button = s.at("Canvas/SafeArea/UpgradePanel/Buttons/WeaponButton")->getComponent<engine::Button>();
    EXPECT_TRUE(button->interactable);  // the content's look: no check before the board is ready
    s.frames(1);
    EXPECT_FALSE(button->interactable);
    // Shown again later, it checks at once.
    s.tap({540, 900});
    s.rt().service<engine::Store>()->setFloat(game::Data::TotalCurrency, 50);
    button->object().setActive(false);
    button->object().setActive(true);
    EXPECT_TRUE(button->interactable);
}

// On a tall phone, the usual one and a 3:4 tablet, the board camera frames both EQUIP pads with
// their labels and the far cells of the merge area inside the screen, clear of the HUD above and
// the buy buttons below.
TEST(MergeRunnerFraming, TheWholeBoardShowsOnEveryScreenShape) {
    enginetest::TempFolder folder;
    Session s(folder / "store.sqlite");
    s.frames(5);
    s.play("Level 1");
    const engine::Vec3 across = engine::Camera::main(s.rt())->object().right();
    for (auto [w, h] : {std::pair{540, 1170}, {540, 960}, {720, 960}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        s.rt().service<engine::Screen>()->resize(w, h);
        s.frames(1);
        auto inside = [&](engine::Vec3 world, const std::string& what) {
            const engine::Vec3 p = engine::Camera::main(s.rt())->worldToScreenPoint(world);
            EXPECT_TRUE(p.x >= 0 && p.x <= w && p.y >= 0.15f * h && p.y <= 0.85f * h)
                << what << " at " << p.x << "," << p.y;
        };
        for (const char* pad : {"Board/Equip 1", "Board/Equip 2"}) {
            const engine::Vec3 label = s.at(std::string(pad) + "/Label")->position();
            inside(label - across, std::string(pad) + " label, left end");  // "EQUIP" spans about two units
            inside(label + across, std::string(pad) + " label, right end");
            inside(s.at(pad)->position(), pad);
        }
        for (const char* cell : {"Board/01 Holder", "Board/03 Holder", "Board/07 Holder", "Board/09 Holder"})
            inside(s.at(cell)->position(), cell);
    }
}

// A second program on the same store finds the board the first one left, and plays on it. The
// first is killed outright right after its last change has reached the disk (saves are written in
// the background: one still on its way when the process dies is lost, the file keeps the one before).
TEST(MergeRunnerRestart, TheBoardSurvivesAKillBetweenAChangeAndARun) {
    enginetest::TempFolder folder;
    const auto store = folder / "store.sqlite";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Session first(store);
        first.frames(5);
        first.play("Level 1");
        first.buy(true);
        first.buy(true);
        first.drag("01 Holder", "02 Holder");
        first.drag("02 Holder", "Equip 1");
        first.rt().service<engine::Store>()->flush();
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Session second(store);
    second.frames(5);
    second.play("Level 1");
    ASSERT_NE(second.objectOn("02 Holder"), nullptr);
    EXPECT_EQ(second.objectOn("02 Holder")->GetAvailableVersion(), 1);
    EXPECT_EQ(second.objectOn("01 Holder"), nullptr);
    EXPECT_TRUE(second.lit(2));
    EXPECT_EQ(second.saved(game::Data::IngameWeapon), 2);
    game::RunnerMergeGameManager::Instance()->StartGameButton();
    second.frames(2);
    EXPECT_TRUE(second.at("Track/Player/Weapon Look/Level 2")->activeSelf());
}

}  // namespace
