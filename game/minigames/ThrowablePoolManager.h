#pragma once
// The pool of throwables a Shooter on the same object fires. The pool is made at creation and
// belongs to this component (a copy of the component starts without one).
#include <memory>

#include "engine/content/Template.h"
#include "game/minigames/Throwable.h"

namespace game {

class ThrowablePoolManager : public engine::Component {
  public:
    std::unique_ptr<Throwable::Pool> ThrowablePool;
    std::shared_ptr<engine::Template> ThrowablePrefab;
    int startCapacity = 10;
    int maxCapacity = 1000;
    int InactiveCount = 0;
    int ActiveCount = 0;

    ThrowablePoolManager() = default;
    ThrowablePoolManager(const ThrowablePoolManager& other);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    Throwable* CreateThrowable();
    void OnTakeThrowableFromPool(Throwable* t);
    void OnReturnThrowableToPool(Throwable* t);
    void OnDestroyThrowable(Throwable* t);
    void ReturnObjectToPool(Throwable* t, Throwable::Pool* pool);

    static void reflect(engine::TypeBuilder<ThrowablePoolManager>& t);
};

}  // namespace game
