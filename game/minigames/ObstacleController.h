#pragma once
// Hit points of every obstacle: the level-end field, the ordinary track obstacles and the
// runner-merge obstacles.
#include <vector>

#include "engine/core/Component.h"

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
    void PlayerCrashed();
    void DecreaseHealth(float amount);
    void ChangeHealth(float newHealth);
    void EndGameOnLevelEnd();
};

}  // namespace game
