#pragma once
// Fires throwables from the pool of the ThrowablePoolManager on the same object straight ahead,
// one every 1 / 1.1^fireRate seconds while switched on.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/minigames/Throwable.h"

namespace game {

class Shooter : public engine::Component {
  public:
    float fireRate = 0;
    float range = 0;
    float power = 0;
    float throwableSpeed = 0;
    float maxFireRate = 0;
    float maxRange = 0;
    float maxPower = 0;
    Throwable::Pool* throwablePool = nullptr;  // the pool manager's, on the same object
    float shootTimer = 0;
    bool canShoot = false;

    void onFirstFrame() override;
    void onUpdate() override { ShootWithTimer(); }

    void ShootWithTimer();
    void Shoot();

    static void reflect(engine::TypeBuilder<Shooter>& t);
};

}  // namespace game
