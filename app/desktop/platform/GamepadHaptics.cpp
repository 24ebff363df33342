/*
 * Forwards typed pulses to the gamepad's rumble by kind name, dropping plain vibrations and
 * unsupported gamepads.
 */
#include "app/desktop/platform/GamepadHaptics.h"

namespace app {

void GamepadHaptics::play(const engine::HapticPulse& pulse) {
    if (pulse.kind == engine::HapticKind::Vibrate || !rumble_.isSupported()) return;
    rumble_.pulse(engine::hapticKindName(pulse.kind), pulse.ms);
}

}  // namespace app
