// The shooter's fire rate and the pool its throwables come from and go back to.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/minigames/Shooter.h"
#include "game/minigames/ThrowablePoolManager.h"
#include "tests/game/minigames/MiniGameRig.h"

namespace {

using engine::SceneObject;

class ShooterTest : public minigametest::MiniGameRig {
  public:
    ShooterTest() {
        SceneObject* o = make("Gun");
        pool = o->addComponent<game::ThrowablePoolManager>();
        pool->ThrowablePrefab =
            makeTemplate("Ball", [](SceneObject& root) { root.addComponent<game::Throwable>(); });
        shooter = o->addComponent<game::Shooter>();
        shooter->canShoot = true;
        shooter->fireRate = 50;
        shooter->maxFireRate = 10;  // an interval of about 0.39 s
        shooter->range = shooter->maxRange = 3;
        shooter->power = 9;
        shooter->maxPower = 4;
        shooter->throwableSpeed = 10;  // 0.3 s to the end of the range
        haptics->take();
    }
    game::ThrowablePoolManager* pool = nullptr;
    game::Shooter* shooter = nullptr;
};

TEST_F(ShooterTest, FiresAtTheCappedRateAndReusesReturnedThrowables) {
    seconds(2);
    EXPECT_EQ(shooter->fireRate, 10);
    EXPECT_EQ(shooter->power, 4);
    frames(1);
    // Shots at about 0.4 s intervals, each back in the pool after 0.3 s: one throwable serves them all.
    EXPECT_EQ(pool->ThrowablePool->countAll(), 1);
    EXPECT_EQ(pool->InactiveCount + pool->ActiveCount, 1);
    auto pulses = haptics->take();
    EXPECT_GE(pulses.size(), 5u);  // one per shot, one more when the throwable was made
    EXPECT_LE(pulses.size(), 7u);
}

TEST_F(ShooterTest, ObstacleContactReturnsAThrowableAndASecondReleaseIsRefused) {
    shooter->canShoot = false;
    frames(1);
    game::Throwable* t = pool->ThrowablePool->get();
    t->MoveTowards({0, 0, 0}, {0, 0, 100}, 1, 2, engine::Ease::Linear, false);
    SceneObject* rock = make("Rock");
    rock->setTag("Obstacle");
    t->onTriggerBegin(*rock->addComponent<engine::BoxCollider>());
    EXPECT_TRUE(t->InPool);
    EXPECT_FALSE(t->object().activeSelf());
    EXPECT_FALSE(pool->ThrowablePool->release(t));
    EXPECT_TRUE(loggedError("refused to release"));
    EXPECT_EQ(t->Damage(), 2);
}

TEST_F(ShooterTest, NoRateNoShots) {
    for (float rate : {0.0f, -3.0f}) {
        shooter->fireRate = rate;
        seconds(1);
        EXPECT_EQ(pool->ThrowablePool->countAll(), 0) << rate;
    }
}

TEST_F(ShooterTest, ARangeOfZeroLandsAtTheShooterAndReturnsToThePool) {
    shooter->range = 0;
    shooter->fireRate = 1;  // one shot in the first second
    seconds(1);
    ASSERT_EQ(pool->ThrowablePool->countAll(), 1);
    EXPECT_EQ(pool->ThrowablePool->countInactive(), 1);
}

}  // namespace
