#pragma once
// The finish of a runner-merge level: the runner-merge player reaching this object's trigger
// stops and completes the level. A player that has already crashed does not finish.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class FinishLineController : public engine::Component {
  public:
    bool finished = false;

    void onTriggerBegin(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<FinishLineController>& t);
};

}  // namespace game
