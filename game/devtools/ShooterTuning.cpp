/*
 * Copies tuned values into a shooter through a table that pairs each asset with the member it
 * drives. Apply runs on every update and remembers the last value copied per entry, so a change
 * made to the shooter elsewhere stands until the asset itself changes.
 */
#include "game/devtools/ShooterTuning.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void ShooterTuning::Apply() {
    Shooter* target = shooter.get();
    if (!target) return;
    const std::array<std::pair<FloatVariable*, float Shooter::*>, kValues> links{{
        {fireRate.get(), &Shooter::fireRate},
        {range.get(), &Shooter::range},
        {power.get(), &Shooter::power},
        {throwableSpeed.get(), &Shooter::throwableSpeed},
        {maxFireRate.get(), &Shooter::maxFireRate},
        {maxRange.get(), &Shooter::maxRange},
        {maxPower.get(), &Shooter::maxPower},
    }};
    for (std::size_t i = 0; i < kValues; ++i) {
        auto [asset, field] = links[i];
        // applied_ starts at zero, so without appliedOnce_ an asset holding 0 would look already
        // copied and the shooter would keep its own value.
        if (!asset || (appliedOnce_[i] && asset->Value == applied_[i])) continue;
        target->*field = asset->Value;
        applied_[i] = asset->Value;
        appliedOnce_[i] = true;
    }
}

void ShooterTuning::reflect(engine::TypeBuilder<ShooterTuning>& t) {
    t.field("shooter", &ShooterTuning::shooter)
        .field("fireRate", &ShooterTuning::fireRate)
        .field("range", &ShooterTuning::range)
        .field("power", &ShooterTuning::power)
        .field("throwableSpeed", &ShooterTuning::throwableSpeed)
        .field("maxFireRate", &ShooterTuning::maxFireRate)
        .field("maxRange", &ShooterTuning::maxRange)
        .field("maxPower", &ShooterTuning::maxPower);
}

}  // namespace game
