/*
 * Builds a pool of throwables under this object and takes back the ones whose flight has ended. A
 * shot calls get on the pool, which hands out a throwable through the callbacks set in onCreate;
 * OnMovementCompleted later leads to release. The InPool flag follows that path: set when the
 * throwable is made, cleared on taking, set again on return.
 */
#include "game/minigames/ThrowablePoolManager.h"

#include "engine/tween/TweenSystem.h"
#include "game/core/Zorvik.h"

namespace game {

// The pool is left out because its callbacks capture the manager that made it; the copy builds its
// own in onCreate.
ThrowablePoolManager::ThrowablePoolManager(const ThrowablePoolManager& other)
    : engine::Component(other),
      ThrowablePrefab(other.ThrowablePrefab),
      startCapacity(other.startCapacity),
      maxCapacity(other.maxCapacity) {}

// startCapacity is room reserved, not throwables made ahead: each one is made (with its pulse)
// when a shot first needs it.
void ThrowablePoolManager::onCreate() {
    Throwable::Pool::Callbacks callbacks{[this] { return CreateThrowable(); },
                                         [this](Throwable*& t) { OnTakeThrowableFromPool(t); },
                                         [this](Throwable*& t) { OnReturnThrowableToPool(t); },
                                         [this](Throwable*& t) { OnDestroyThrowable(t); }};
    Throwable::Pool::Options options;
    options.initialCapacity = 0;
    options.maxSize = maxCapacity;
    options.collectionCheck = true;
    options.name = describe() + " pool";
    options.log = &log();
    ThrowablePool = std::make_unique<Throwable::Pool>(std::move(callbacks), std::move(options));
}

void ThrowablePoolManager::onEnable() {
    // The event is static, so every enabled manager hears of every finished throwable.
    Throwable::OnMovementCompleted.subscribe(this, &ThrowablePoolManager::ReturnObjectToPool);
}

void ThrowablePoolManager::onDisable() {
    Throwable::OnMovementCompleted.unsubscribe(this, &ThrowablePoolManager::ReturnObjectToPool);
}

void ThrowablePoolManager::onUpdate() {
    if (!ThrowablePool) return;
    // Copies the pool's counts into reflected fields once a frame; they may lag behind within a
    // frame.
    InactiveCount = ThrowablePool->countInactive();
    ActiveCount = ThrowablePool->countActive();
}

// Returns null when no throwable can be made; Shooter::Shoot checks for null before firing.
Throwable* ThrowablePoolManager::CreateThrowable() {
    if (!ThrowablePrefab) {
        logError("no ThrowablePrefab");
        return nullptr;
    }
    engine::SceneObject* o = ThrowablePrefab->instantiate(*object().scene());
    if (!o) return nullptr;
    o->setParent(&object(), true);
    auto* t = o->requireComponent<Throwable>();
    if (!t) {
        // An instance without a Throwable is of no use to the pool, so it is removed rather than
        // left in the scene.
        o->destroy();
        return nullptr;
    }
    t->SetPool(ThrowablePool.get());
    ZorvikSDK::Zorvik::VibrateSoft();
    return t;
}

void ThrowablePoolManager::OnTakeThrowableFromPool(Throwable* t) {
    t->object().setActive(true);
    ZorvikSDK::Zorvik::VibrateSoft();
    t->InPool = false;
}

void ThrowablePoolManager::OnReturnThrowableToPool(Throwable* t) {
    t->object().setActive(false);
    // After an obstacle hit the flight tween is still running; it must stop here or it would go on
    // moving a pooled object.
    engine::TweenSystem::of(runtime()).killTweensOf(t->object());
    t->InPool = true;
}

void ThrowablePoolManager::OnDestroyThrowable(Throwable* t) {
    log().debug(t->object().name() + " destroyed because max number of objects reached.");
    t->object().destroy();
}

void ThrowablePoolManager::ReturnObjectToPool(Throwable* t, Throwable::Pool* pool) {
    // With two shooters in a scene both managers are called, and only the one whose pool matches
    // releases the throwable.
    if (t && ThrowablePool && pool == ThrowablePool.get()) ThrowablePool->release(t);
}

void ThrowablePoolManager::reflect(engine::TypeBuilder<ThrowablePoolManager>& t) {
    t.field("ThrowablePrefab", &ThrowablePoolManager::ThrowablePrefab)
        .field("startCapacity", &ThrowablePoolManager::startCapacity)
        .field("maxCapacity", &ThrowablePoolManager::maxCapacity)
        .field("InactiveCount", &ThrowablePoolManager::InactiveCount)
        .field("ActiveCount", &ThrowablePoolManager::ActiveCount);
}

}  // namespace game
