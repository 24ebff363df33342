// Registers this module's component and asset types with the type registry.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& r) {
    r.add<AudioClip, Asset>("AudioClip");
    r.add<AudioSource, Component>("AudioSource");
}

}  // namespace engine
