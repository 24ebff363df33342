#pragma once
// Lets the tuning page drive a Shooter: its values come from tunable value assets, and whenever an
// asset's value changes the shooter takes it (the shooter still caps what exceeds its maxima).
// An asset left unset leaves that value as the shooter's content has it.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/Variables.h"
#include "game/minigames/Shooter.h"

namespace game {

class ShooterTuning : public engine::Component {
  public:
    engine::Handle<Shooter> shooter;
    std::shared_ptr<FloatVariable> fireRate, range, power, throwableSpeed, maxFireRate, maxRange, maxPower;

    void onUpdate() override { Apply(); }
    // Copies every asset whose value differs from what was copied last.
    void Apply();

    static void reflect(engine::TypeBuilder<ShooterTuning>& t);

  private:
    static constexpr std::size_t kValues = 7;
    std::array<float, kValues> applied_{};
    std::array<bool, kValues> appliedOnce_{};
};

}  // namespace game
