/*
 * Holds an obstacle's hit points, lets hits and crashes lower them and shrinks the obstacle away
 * when they run out. The first frame fills the health, scales it by the saved level and looks for
 * an EndGameManager on the parent. That link is used later, when the health bar runs empty on this
 * obstacle and the highscore marker has to move to it.
 */
#include "game/minigames/ObstacleController.h"

#include <cstdint>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/SceneText.h"
#include "game/core/Data.h"
#include "game/core/Zorvik.h"
#include "game/minigames/EndGameManager.h"
#include "game/minigames/MiniGameParts.h"

namespace game {

void ObstacleController::onFirstFrame() {
    // A value given through ChangeHealth before the first frame survives this, because
    // ChangeHealth sets maxHealth too.
    currentHealth = maxHealth;
    if (showHealthText) UpdateHealthText();
    IncreaseObstacleHealthPerLevel(numOfIncreasePerHealth, increasePerLevelMultiplier);
    if (engine::SceneObject* parent = object().parent())
        if (auto* manager = parent->getComponent<EndGameManager>()) {
            isEndGameObstacle = true;
            endGameManager = manager;
        }
}

// Here level is the number of saved levels per step, and the division drops the remainder. With
// saved level 9, level 4, multiplier 0.5 and maxHealth 10 there are 2 steps, so health becomes 10
// + 10 * 2 * 0.5 = 20. A level of 0 means no steps and avoids dividing by zero. The raised value
// is written back to maxHealth, so a second call would build on 20.
void ObstacleController::IncreaseObstacleHealthPerLevel(int level, float multiplier) {
    if (!shouldIncreaseHealthPerLevel) return;
    std::int64_t saved = Data::GetInt(Data::Level, 0);
    std::int64_t steps = level == 0 ? 0 : saved / level;
    maxHealth += maxHealth * static_cast<float>(steps) * multiplier;
    currentHealth = maxHealth;
    if (showHealthText) UpdateHealthText();
}

// The colliders go off even for an immune obstacle, so the crash is not repeated against them;
// only the loss of one hit point depends on immunity.
void ObstacleController::PlayerCrashed() {
    switchCollidersOff();
    if (!isObstacleImmune) DecreaseHealth(1);
}

void ObstacleController::DecreaseHealth(float amount) {
    if (isObstacleImmune) return;
    currentHealth -= amount;
    if (currentHealth <= 0) {
        // Health is set to exactly 0 so that the text below does not show a negative number, and
        // the colliders go off before the shrinking starts, so nothing collides with the obstacle
        // while it shrinks.
        currentHealth = 0;
        switchCollidersOff();
        ZorvikSDK::Zorvik::ObjectScaleToZero(object(), 0.4f, false, false);
    }
    if (showHealthText) UpdateHealthText();
}

void ObstacleController::ChangeHealth(float newHealth) {
    maxHealth = newHealth;
    currentHealth = newHealth;
    if (showHealthText) UpdateHealthText();
}

void ObstacleController::UpdateHealthText() {
    if (!healthText) {
        log().error("Health text of object " + object().name() + " is not assigned.");
        return;
    }
    // The fraction is cut off, so an obstacle with 0.6 left reads "0" while it still stands.
    healthText->text = MiniGameParts::truncatedText(currentHealth);
}

// The health bar calls this on whichever obstacle emptied it; one without an EndGameManager does
// nothing.
void ObstacleController::EndGameOnLevelEnd() {
    if (isEndGameObstacle && endGameManager) endGameManager->SetHighscorePosition(object().position().z);
}

void ObstacleController::switchCollidersOff() {
    for (auto& c : colliders)
        if (c) c->setEnabled(false);
}

void ObstacleController::reflect(engine::TypeBuilder<ObstacleController>& t) {
    t.field("showHealthText", &ObstacleController::showHealthText)
        .field("isObstacleImmune", &ObstacleController::isObstacleImmune)
        .field("isEndGameObstacle", &ObstacleController::isEndGameObstacle)
        .field("colliders", &ObstacleController::colliders)
        .field("maxHealth", &ObstacleController::maxHealth)
        .field("currentHealth", &ObstacleController::currentHealth)
        .field("healthText", &ObstacleController::healthText)
        .field("shouldIncreaseHealthPerLevel", &ObstacleController::shouldIncreaseHealthPerLevel)
        .field("numOfIncreasePerHealth", &ObstacleController::numOfIncreasePerHealth)
        .field("increasePerLevelMultiplier", &ObstacleController::increasePerLevelMultiplier)
        .field("endGameManager", &ObstacleController::endGameManager);
}

}  // namespace game
