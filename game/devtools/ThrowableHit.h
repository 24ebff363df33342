#pragma once
// Gives an obstacle the damage of the throwable that touches it. The throwable itself only goes
// back to its pool on that contact, so this component sits on the throwable's template before the
// Throwable: components hear a contact in their order, and the Throwable's release deactivates
// the object.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class ThrowableHit : public engine::Component {
  public:
    void onTriggerBegin(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<ThrowableHit>&) {}
};

}  // namespace game
