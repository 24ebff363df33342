/*
 * Turns a trigger contact into damage and, on the hit that breaks the obstacle, into money. The
 * reward goes both to the GameController and to the mode's moneyBanked total.
 */
#include "game/merge/ObstacleHitController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/merge/MergeGateGameController.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/Throwable.h"

namespace game {

void ObstacleHitController::onTriggerBegin(engine::Collider& other) {
    auto* throwable = other.object().getComponent<Throwable>();
    if (!throwable) return;
    auto* obstacle = object().requireComponent<ObstacleController>();
    // An obstacle already at zero takes no further hits, so a second throwable arriving late
    // cannot pay the reward again.
    if (!obstacle || obstacle->currentHealth <= 0) return;
    obstacle->DecreaseHealth(throwable->Damage());
    // With rewardPerHitPoint 0.5 and maxHealth 20 the breaking hit pays 10; the default rate of 0
    // pays nothing.
    const float reward = rewardPerHitPoint * obstacle->maxHealth;
    if (obstacle->currentHealth > 0 || !(reward > 0)) return;
    if (auto* gc = GameController::Instance()) gc->Collect(object(), reward, false, false);
    if (auto* mode = MergeGateGameController::instance.get()) mode->moneyBanked += reward;
}

void ObstacleHitController::reflect(engine::TypeBuilder<ObstacleHitController>& t) {
    t.field("rewardPerHitPoint", &ObstacleHitController::rewardPerHitPoint);
}

}  // namespace game
