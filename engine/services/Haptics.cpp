/*
 * Turns a pulse request into a kind and a length for the plugged-in device: typed pulses need a
 * device that supports them, a plain vibration only a device and a positive length.
 */
#include "engine/services/Haptics.h"

namespace engine {

int Haptics::lengthOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Soft:
            return kSoftMs;
        case HapticKind::Medium:
            return kMediumMs;
        case HapticKind::Heavy:
        case HapticKind::Vibrate:
            return kHeavyMs;
        case HapticKind::Failure:
            return kFailureMs;
    }
    return kHeavyMs;
}

void Haptics::typed(HapticKind kind) {
    if (isSupported()) device_->play({kind, lengthOf(kind)});
}

void Haptics::pulse(HapticKind kind) {
    // Vibrate bypasses isSupported(), so it also plays on a device without typed pulses.
    if (kind == HapticKind::Vibrate)
        vibrate(lengthOf(kind));
    else
        typed(kind);
}

void Haptics::vibrate(int ms) {
    if (device_ && ms > 0) device_->play({HapticKind::Vibrate, ms});
}

}  // namespace engine
