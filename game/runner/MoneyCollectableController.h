#pragma once
// A money pickup on the track: pays its amount once, when the player touches it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class MoneyCollectableController : public engine::Component {
  public:
    float moneyAmount = 1;
    engine::Handle<engine::BoxCollider> boxCollider;

    void MoneyCollected();
    void onFirstFrame() override;

    static void reflect(engine::TypeBuilder<MoneyCollectableController>& t);
};

}  // namespace game
