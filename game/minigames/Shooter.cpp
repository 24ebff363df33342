/*
 * Counts frame time up to an interval set by the fire rate, then takes a throwable from the
 * neighbouring pool and sends it forward. The pool belongs to the ThrowablePoolManager; only a raw
 * pointer is kept here.
 */
#include "game/minigames/Shooter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/minigames/ThrowablePoolManager.h"

namespace game {

void Shooter::onFirstFrame() {
    if (auto* manager = object().requireComponent<ThrowablePoolManager>())
        throwablePool = manager->ThrowablePool.get();
}

void Shooter::ShootWithTimer() {
    if (!canShoot || !(fireRate > 0)) return;
    if (fireRate > maxFireRate) fireRate = maxFireRate;
    // Each point of fireRate shortens the wait by a factor of 1.1: rate 1 gives about 0.91 s, rate
    // 5 about 0.62 s.
    float interval = 1.0f / std::pow(1.1f, fireRate);
    if (shootTimer >= interval) {
        Shoot();
        shootTimer = 0;
    } else {
        // The count starts at 0, so the first shot also waits a full interval.
        shootTimer += time().deltaTime();
    }
}

void Shooter::Shoot() {
    if (!throwablePool) {
        logError("no throwable pool to shoot from");
        return;
    }
    Throwable* t = throwablePool->get();
    if (!t) return;
    // The caps are written back to the fields, so later shots start from the capped values.
    power = std::min(power, maxPower);
    range = std::min(range, maxRange);
    engine::Vec3 from = object().position();
    t->MoveTowards(from, from + object().forward() * range, throwableSpeed, power, engine::Ease::Linear,
                   false);
}

void Shooter::reflect(engine::TypeBuilder<Shooter>& t) {
    t.field("fireRate", &Shooter::fireRate)
        .field("range", &Shooter::range)
        .field("power", &Shooter::power)
        .field("throwableSpeed", &Shooter::throwableSpeed)
        .field("maxFireRate", &Shooter::maxFireRate)
        .field("maxRange", &Shooter::maxRange)
        .field("maxPower", &Shooter::maxPower)
        .field("shootTimer", &Shooter::shootTimer)
        .field("canShoot", &Shooter::canShoot);
}

}  // namespace game
