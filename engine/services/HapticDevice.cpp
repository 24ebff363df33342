/*
 * Maps each haptic kind to a lowercase name held in a string literal, so the returned view stays
 * valid; a value outside the enum gives "vibrate".
 */
#include "engine/services/HapticDevice.h"

namespace engine {

std::string_view hapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Soft:
            return "soft";
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Heavy:
            return "heavy";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::Vibrate:
            return "vibrate";
    }
    return "vibrate";
}

}  // namespace engine
