#pragma once
// Stand-in: the global listener volume.
#include "engine/core/Service.h"

namespace engine {
class AudioSystem : public Service {
public:
    float listenerVolume() const { return volume_; }
    void setListenerVolume(float v) { volume_ = v; }

private:
    float volume_ = 1;
};
}  // namespace engine
