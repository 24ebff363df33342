#pragma once
// Hit points of every obstacle: the level-end field, the ordinary track obstacles and the
// runner-merge obstacles. An obstacle whose parent carries an EndGameManager is a level-end
// obstacle; where the health bar runs empty on one, the highscore marker is moved to it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider;
class SceneText;
}  // namespace engine

namespace game {

class EndGameManager;

class ObstacleController : public engine::Component {
  public:
    bool showHealthText = false;
    bool isObstacleImmune = false;
    bool isEndGameObstacle = false;
    std::vector<engine::Handle<engine::Collider>> colliders;
    float maxHealth = 1;
    float currentHealth = 1;
    engine::Handle<engine::SceneText> healthText;
    bool shouldIncreaseHealthPerLevel = false;
    int numOfIncreasePerHealth = 4;
    float increasePerLevelMultiplier = 1;
    engine::Handle<EndGameManager> endGameManager;

    bool IsEndGameObstacle() const { return isEndGameObstacle; }

    void onFirstFrame() override;

    void PlayerCrashed();
    void DecreaseHealth(float amount);
    void ChangeHealth(float newHealth);
    void UpdateHealthText();
    void IncreaseObstacleHealthPerLevel(int level, float multiplier);
    void EndGameOnLevelEnd();

    static void reflect(engine::TypeBuilder<ObstacleController>& t);

  private:
    void switchCollidersOff();
};

}  // namespace game
