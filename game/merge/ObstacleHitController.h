#pragma once
// Makes an obstacle take the shooters' hits: a throwable that touches it takes its damage off the
// obstacle's hit points, and the hit that empties them pays the level money in proportion to the
// obstacle's full hit points (so obstacles that grow tougher with the level pay more).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class ObstacleHitController : public engine::Component {
  public:
    float rewardPerHitPoint = 0;

    void onTriggerBegin(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<ObstacleHitController>& t);
};

}  // namespace game
