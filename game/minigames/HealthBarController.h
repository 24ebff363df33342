#pragma once
// The bar above the machine during the level end: it starts at the player's power and every
// level-end obstacle takes its hit points off. Where it runs empty the player stops, the
// highscore marker moves to that obstacle and the level is completed.
// Layout: the fill image is on child 0 of child 0; a label on child 1, where there is one, shows
// the health left as a whole number; the bar's parent's child 8 is shown at half
// health or less; the bar's parent's parent is the player.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class ObstacleController;

class HealthBarController : public engine::Component {
  public:
    float health = 0;
    float maxHealth = 0;

    void onEnable() override;
    void onDisable() override;

    void SetHealth(float maxHealthValue);
    void DecreaseHealth(float damage, ObstacleController* obstacle);

    static void reflect(engine::TypeBuilder<HealthBarController>& t);

  private:
    float ratio() const { return maxHealth > 0 ? health / maxHealth : 0; }
    void fillArrived(ObstacleController* obstacle);
    void showNumber();
    void endLevelOn(ObstacleController* obstacle);
};

}  // namespace game
