#pragma once
// A throwable of the shooter: it flies to a point and goes back to its pool when it arrives or
// touches an obstacle (OnMovementCompleted carries it and the pool it belongs to).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/services/ObjectPool.h"
#include "engine/tween/Ease.h"

namespace game {

class Throwable : public engine::Component {
  public:
    using Pool = engine::ObjectPool<Throwable*>;
    static inline engine::Event<Throwable*, Pool*> OnMovementCompleted;

    float damage = 0;
    bool InPool = false;
    Pool* throwablePool = nullptr;  // owned by the ThrowablePoolManager that made this throwable

    float Damage() const { return damage; }
    void SetPool(Pool* pool);
    void MoveTowards(engine::Vec3 startPos, engine::Vec3 endPos, float speed, float damage,
                     engine::Ease easeType, bool shouldKillTweens);

    void onTriggerBegin(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<Throwable>& t);
};

}  // namespace game
