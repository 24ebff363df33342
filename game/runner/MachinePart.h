#pragma once
// The pressing machine model's children by number (the model is the runner player's child 0), and
// the particle objects under its particles child. The press, the level end and the mini-game
// hand-over address the model through these names only.
#include <cstddef>

namespace game {

enum class MachinePart : std::size_t {
    Roller = 5,         // turns while a cube is pressed
    SheetTemplate = 6,  // copied for every sheet that slides out
    Indicator = 7,      // shown while a cube too strong is refused
    Particles = 8,      // the particle objects, by MachineParticle
    HealthBar = 9,      // shown at the level end
};

enum class MachineParticle : std::size_t {
    Sparkle = 0,
    Smoke = 1,
};

}  // namespace game
