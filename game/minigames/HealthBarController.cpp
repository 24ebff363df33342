/*
 * Tracks the health shown during the level end. Two events raised through PlayerController feed
 * it: one sets current and maximum health together, the other subtracts damage and starts a
 * one-second tween of the fill image. Consequences wait for that tween; when it completes, the
 * health of that moment decides whether the level ends and whether the half-health object appears.
 */
#include "game/minigames/HealthBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/RunnerLinks.h"
#include "game/runner/PlayerController.h"

namespace game {

void HealthBarController::onEnable() {
    PlayerController::OnLevelEndHealthSetted.subscribe(this, &HealthBarController::SetHealth);
    PlayerController::OnLevelEndHealthDown.subscribe(this, &HealthBarController::DecreaseHealth);
}

// Undoes the two subscriptions of onEnable pair by pair; an event added there has to be removed
// here too.
void HealthBarController::onDisable() {
    PlayerController::OnLevelEndHealthSetted.unsubscribe(this, &HealthBarController::SetHealth);
    PlayerController::OnLevelEndHealthDown.unsubscribe(this, &HealthBarController::DecreaseHealth);
}

// Writes the two values and the number; the fill image is first tweened by DecreaseHealth.
void HealthBarController::SetHealth(float maxHealthValue) {
    health = maxHealthValue;
    maxHealth = maxHealthValue;
    showNumber();
}

void HealthBarController::showNumber() {
    engine::SceneObject* child = object().childOrNull(1);
    if (auto* label = child ? child->getComponent<engine::TextLabel>() : nullptr)
        label->text = NumberFormat::plain(std::floor(health));
}

void HealthBarController::DecreaseHealth(float damage, ObstacleController* obstacle) {
    // The lower bound keeps an oversized hit from going negative: 30 health minus 50 damage gives
    // 0, which is what fillArrived tests for.
    health = std::clamp(health - damage, 0.0f, 1000.0f);
    showNumber();
    auto* fill = MiniGameParts::componentAt<engine::Image>(*this, &object(), {0, 0});
    if (!fill) return;
    // The tween outlives this call by a second, in which the bar or the obstacle may go away, so
    // the callback holds handles and tests them instead of keeping raw pointers.
    engine::Handle<HealthBarController> self(this);
    engine::Handle<ObstacleController> hit(obstacle);
    MiniGameParts::tweenFill(*fill, ratio(), 1).onComplete([self, hit] {
        if (self) self->fillArrived(hit.get());
    });
}

// Looks at the values of this moment: a later hit may have emptied the bar meanwhile.
void HealthBarController::fillArrived(ObstacleController* obstacle) {
    if (health <= 0) endLevelOn(obstacle);
    // Exactly half counts: 50 of 100 gives 0.5 and shows the object.
    if (ratio() <= 0.5f)
        if (engine::SceneObject* half = MiniGameParts::objectAt(*this, object().parent(), {8}))
            half->setActive(true);
}

// Stops the player, then moves the highscore marker, then completes the level. A missing player or
// GameController is logged and does not hold back the other steps.
void HealthBarController::endLevelOn(ObstacleController* obstacle) {
    engine::SceneObject* machine = object().parent();
    engine::SceneObject* playerObject = machine ? machine->parent() : nullptr;
    auto* player = playerObject ? playerObject->getComponent<PlayerController>() : nullptr;
    if (player && RunnerLinks::stopPlayer)
        RunnerLinks::stopPlayer(*player);
    else if (!player)
        logError("no PlayerController on the bar's parent's parent");
    if (obstacle) obstacle->EndGameOnLevelEnd();
    if (GameController* gc = GameController::Instance())
        gc->LevelCompleted();
    else
        logError("no GameController to complete the level");
}

void HealthBarController::reflect(engine::TypeBuilder<HealthBarController>& t) {
    t.field("health", &HealthBarController::health).field("maxHealth", &HealthBarController::maxHealth);
}

}  // namespace game
