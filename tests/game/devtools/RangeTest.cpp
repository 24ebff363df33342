// The shooter range's parts: tuned values reach the shooter, and throwables damage what they hit.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/devtools/ShooterTuning.h"
#include "game/devtools/ThrowableHit.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/ThrowablePoolManager.h"
#include "tests/game/minigames/MiniGameRig.h"

namespace {

using engine::SceneObject;

class RangeTest : public minigametest::MiniGameRig {
  public:
    RangeTest() {
        SceneObject* gun = make("Gun");
        pool = gun->addComponent<game::ThrowablePoolManager>();
        pool->ThrowablePrefab = makeTemplate("Ball", [](SceneObject& root) {
            root.addComponent<game::ThrowableHit>();
            root.addComponent<game::Throwable>();
        });
        tuning = gun->addComponent<game::ShooterTuning>();
        shooter = gun->addComponent<game::Shooter>();
        shooter->maxFireRate = 10;
        shooter->canShoot = true;  // the shooter caps its rate only while it shoots
        tuning->shooter = shooter;
        tuning->fireRate = rate;
        rate->Value = 5;
    }
    game::ThrowablePoolManager* pool = nullptr;
    game::ShooterTuning* tuning = nullptr;
    game::Shooter* shooter = nullptr;
    std::shared_ptr<game::FloatVariable> rate = std::make_shared<game::FloatVariable>();
};

TEST_F(RangeTest, TheShooterTakesATunedValueWhenItChangesAndStillCapsIt) {
    frames(1);
    EXPECT_EQ(shooter->fireRate, 5);
    shooter->range = 7;  // values without an asset stay as the content set them
    rate->Value = 50;
    frames(1);
    EXPECT_EQ(shooter->fireRate, 10);  // the shooter's cap wins, and the tuning does not fight it
    frames(3);
    EXPECT_EQ(shooter->fireRate, 10);
    EXPECT_EQ(shooter->range, 7);
    rate->Value = 2;
    frames(1);
    EXPECT_EQ(shooter->fireRate, 2);
}

TEST_F(RangeTest, AThrowableInFlightDamagesTheObstacleItTouchesOnce) {
    frames(1);
    game::Throwable* t = pool->ThrowablePool->get();
    t->MoveTowards({0, 0, 0}, {0, 0, 50}, 1, 2, engine::Ease::Linear, false);
    SceneObject* wall = make("Wall");
    wall->setTag("Obstacle");
    auto* obstacle = wall->addComponent<game::ObstacleController>();
    obstacle->maxHealth = obstacle->currentHealth = 5;
    auto* collider = wall->addComponent<engine::BoxCollider>();
    SceneObject* bush = make("Bush");
    auto* bushCollider = bush->addComponent<engine::BoxCollider>();
    bush->addComponent<game::ObstacleController>();
    // Contacts reach the throwable's components in their order, as the physics step delivers them.
    auto touch = [t](engine::Collider& other) {
        for (auto* c : t->object().getComponents<engine::Component>())
            if (c->isActiveAndEnabled()) c->onTriggerBegin(other);
    };
    touch(*bushCollider);  // not an obstacle
    EXPECT_FALSE(t->InPool);
    touch(*collider);
    EXPECT_EQ(obstacle->currentHealth, 3);
    EXPECT_TRUE(t->InPool);
    t->object().getComponent<game::ThrowableHit>()->onTriggerBegin(*collider);  // resting: no damage
    EXPECT_EQ(obstacle->currentHealth, 3);
}

}  // namespace
