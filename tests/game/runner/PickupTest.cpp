// Money pickups pay their amount once, into the saved total.
#include "engine/core/Scene.h"
#include "game/core/Data.h"
#include "game/runner/MoneyCollectableController.h"
#include "game/runner/RunnerGameController.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

using Pickups = RunnerRig;

TEST_F(Pickups, EachPickupPaysOnceAndStays) {
    auto* game = scene().createObject("Game")->addComponent<game::RunnerGameController>();
    game->sessionCurrency = std::make_shared<game::FloatVariable>();
    game->totalCurrency = std::make_shared<game::FloatVariable>();
    // The pickups find the controller through this static instance, so the test is pointless if
    // creating the component did not set it.
    ASSERT_EQ(game::RunnerGameController::instance.get(), game);
    store.setFloat(game::Data::TotalCurrency, 0);
    engine::SceneObject* five = tagged("Five", "Collectable");
    five->addComponent<game::MoneyCollectableController>()->moneyAmount = 5;
    engine::SceneObject* ten = tagged("Ten", "Collectable");
    ten->addComponent<game::MoneyCollectableController>()->moneyAmount = 10;
    rt.frame();
    touch(*five);
    touch(*ten);
    // The second touch reaches the handler directly, without physics filtering out a disabled
    // collider. The total must still be 5 + 10 = 15 and not 20.
    touch(*five);
    seconds(1);
    EXPECT_FLOAT_EQ(store.getFloat(game::Data::TotalCurrency), 15);
    // A collected pickup loses its collider but stays alive and active in the scene.
    EXPECT_FALSE(five->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(five->activeSelf());
    EXPECT_FALSE(five->destroyed());
}

TEST_F(Pickups, WithoutAControllerThePickupIsReported) {
    engine::SceneObject* coin = tagged("Coin", "Collectable");
    coin->addComponent<game::MoneyCollectableController>();
    // The instance is static and may outlive another test's scene, so it is cleared here instead
    // of being assumed empty.
    game::RunnerGameController::instance = nullptr;
    touch(*coin);
    EXPECT_TRUE(logged("no RunnerGameController"));
}

}  // namespace
}  // namespace runnertest
