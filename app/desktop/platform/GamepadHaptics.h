#pragma once
// The engine's haptic device on the desktop: a connected gamepad's rumble plays the typed pulses
// (soft, medium, heavy, the three-beat failure pattern). Plain vibrations are a phone's; a desktop
// plays none, so with no gamepad nothing happens at all.
#include "app/desktop/platform/GamepadRumble.h"
#include "engine/services/HapticDevice.h"

namespace app {

class GamepadHaptics : public engine::HapticDevice {
  public:
    explicit GamepadHaptics(GamepadRumble& rumble) : rumble_(rumble) {}
    bool playsTypedPulses() const override { return rumble_.isSupported(); }
    void play(const engine::HapticPulse& pulse) override;

  private:
    GamepadRumble& rumble_;
};

}  // namespace app
