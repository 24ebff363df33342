#pragma once
// Stand-in: an audio source that counts its plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1, pitch = 1;
    int plays = 0;
    void play() { ++plays; }
};
}  // namespace engine
