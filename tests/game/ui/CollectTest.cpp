/*
 * Follows collected money from the pickup to the balance, checking at chosen moments of simulated
 * time what the player sees and what is stored. In the default mode pickups add up in a counter,
 * which after a quiet wait bursts into images and is banked a little later; in the onSceneObject
 * mode a single image slides across and the amount arrives after about half a second. Banked money
 * goes to TotalCurrency in the store, unsaved money to the level's session value. Tests that
 * change the collect mode do so before play() starts the level.
 */
#include "engine/core/SceneObject.h"
#include "game/core/RemoteVariables.h"
#include "tests/game/core/GameRig.h"

namespace {

using game::GameController;

struct Collect : gametest::GameRig {
    // The balance is zeroed last, once the level is running, so a test that wants another starting
    // balance has to set it after this call.
    void play() {
        startLevel();
        during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
        store->setFloat("TotalCurrency", 0);
    }
    engine::SceneObject* pickup() { return rt.activeScene().createObject("Pickup"); }
    std::string counter() { return panel<game::GamePlayPanel>()->collectableCounterText->text; }
    bool counterShown() { return panel<game::GamePlayPanel>()->collectableCounter->activeSelf(); }
    // Counts direct children of the gameplay panel, adding each name comparison as 0 or 1.
    std::size_t coins() {
        std::size_t n = 0;
        for (auto& c : panel<game::GamePlayPanel>()->object().children()) n += c->name() == "Coin";
        return n;
    }
};

TEST_F(Collect, PickUpsWithinTheWaitAreBankedOnceWithTheirSum) {
    play();
    int changes = 0;
    auto id = GameController::OnTotalMoneyChanged.subscribe([&] { ++changes; });
    gc()->Collect(*pickup(), 10, true, true);
    EXPECT_EQ(counter(), "+10");
    EXPECT_TRUE(counterShown());
    seconds(0.5);
    gc()->Collect(*pickup(), 5, true, true);
    EXPECT_EQ(counter(), "+15");
    seconds(1.1);  // the punch and the first half of the restarted wait
    EXPECT_TRUE(counterShown());
    EXPECT_EQ(store->getFloat("TotalCurrency"), 0);
    seconds(0.3);  // the wait ends: the counter bursts into six images
    EXPECT_FALSE(counterShown());
    // The count goes back to zero at the burst, before the money is banked, which lets a later
    // pickup begin its own sum.
    EXPECT_EQ(counter(), "+0");
    EXPECT_EQ(coins(), 6u);
    seconds(0.8);  // the delayed bank
    EXPECT_EQ(store->getFloat("TotalCurrency"), 15);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(session->Value, 0);
    EXPECT_EQ(panel<game::GamePlayPanel>()->collectableText->text, "15");
    seconds(0.5);
    EXPECT_EQ(coins(), 0u);  // the images flew to the icon and went
    EXPECT_EQ(rt.activeScene().findPath("Pickup"), nullptr);
    // The event is static and the handler refers to the local counter, so leaving it subscribed
    // would let a later test write to a dead variable.
    GameController::OnTotalMoneyChanged.unsubscribe(id);
}

// The burst has taken the 10 with it, so the counter shows +4 and not +14. Both payments must
// still arrive: 10 + 4 = 14.
TEST_F(Collect, APickUpDuringTheBurstStartsANewCount) {
    play();
    gc()->Collect(*pickup(), 10, true, false);
    seconds(1.3);
    EXPECT_EQ(coins(), 6u);
    gc()->Collect(*pickup(), 4, true, false);
    EXPECT_EQ(counter(), "+4");
    seconds(3);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 14);
}

// Five seconds of frames pass with time stopped, far longer than the wait, yet nothing bursts or
// is banked until play continues.
TEST_F(Collect, PausingHoldsTheBurstAndKeepsTheMoney) {
    play();
    gc()->Collect(*pickup(), 7, true, false);
    seconds(0.3);
    click(panel<game::GamePlayPanel>()->pauseButton);  // hides the gameplay panel, time stops
    seconds(5);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 0);
    EXPECT_EQ(counter(), "+7");
    click(panel<game::PausePanel>()->tapToContinue);
    seconds(2);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 7);
}

// The level is won right after the pickup, so the pending payment has to survive the change of
// panel.
TEST_F(Collect, WinningDuringTheWaitStillBanks) {
    play();
    gc()->Collect(*pickup(), 9, true, false);
    gc()->LevelCompleted();
    seconds(3);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 9);
}

// The payment falls between the two checks, at about 0.45 and 0.55 seconds after the pickup.
TEST_F(Collect, SlidingImageGoesToTheSlidePointAndBanksAfterHalfASecond) {
    options.collect = GameController::MoneyCollectSelection::onSceneObject;
    play();
    auto* p = pickup();
    p->setPosition({100, 200, 0});
    gc()->Collect(*p, 3, true, true);
    EXPECT_EQ(coins(), 1u);
    rt.frame();
    EXPECT_EQ(rt.activeScene().findPath("Pickup"), nullptr);
    seconds(0.45);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 0);
    seconds(0.1);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 3);
    EXPECT_EQ(coins(), 0u);
}

// With the third argument false the 500 goes to the session value. The label adds it to the stored
// 1000 and shortens the 1500 to 1.5K.
TEST_F(Collect, UnsavedMoneyGoesToTheLevelMoneyAndTheLabelShowsBoth) {
    options.collect = GameController::MoneyCollectSelection::onSceneObject;
    play();
    store->setFloat("TotalCurrency", 1000);
    gc()->Collect(*pickup(), 500, false, false);
    seconds(0.6);
    EXPECT_EQ(session->Value, 500);
    panel<game::GamePlayPanel>()->SetCollectableText();
    EXPECT_EQ(panel<game::GamePlayPanel>()->collectableText->text, "1.5K");
}

TEST_F(Collect, TheEconomyButtonFollowsTheRemoteValue) {
    play();
    EXPECT_FALSE(panel<game::GamePlayPanel>()->economyButton->activeSelf());
    game::RemoteVariables::show_economy_button = true;
    // The level is started again so that the gameplay panel opens anew with the changed value.
    startLevel();
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    EXPECT_TRUE(panel<game::GamePlayPanel>()->economyButton->activeSelf());
    // The value is static and outlives the fixture, so it is put back for the tests that follow.
    game::RemoteVariables::show_economy_button = false;
}

}  // namespace
