/*
 * Flies a throwable by tween and reports the end of the flight through one static event, raised on
 * arrival or on touching an obstacle. The pool pointer sent along lets each listening manager pick
 * out its own throwables.
 */
#include "game/minigames/Throwable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void Throwable::SetPool(Pool* pool) {
    throwablePool = pool;
    InPool = true;
}

void Throwable::MoveTowards(engine::Vec3 startPos, engine::Vec3 endPos, float speed, float damageAmount,
                            engine::Ease easeType, bool shouldKillTweens) {
    auto& tweens = engine::TweenSystem::of(runtime());
    if (shouldKillTweens) tweens.killTweensOf(object());
    damage = damageAmount;
    object().setPosition(startPos);
    // The tween callback can run after this component is gone, so it holds a handle and checks it
    // first.
    engine::Handle<Throwable> self(this);
    tweens.move(object(), endPos, speed).setSpeedBased().setEase(easeType).onComplete([self] {
        if (self) OnMovementCompleted.raise(self.get(), self->throwablePool);
    });
}

void Throwable::onTriggerBegin(engine::Collider& other) {
    if (other.object().compareTag("Obstacle")) OnMovementCompleted.raise(this, throwablePool);
}

void Throwable::reflect(engine::TypeBuilder<Throwable>& t) {
    t.field("damage", &Throwable::damage).field("InPool", &Throwable::InPool);
}

}  // namespace game
