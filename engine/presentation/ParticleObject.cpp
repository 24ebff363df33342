#include "engine/presentation/ParticleObject.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleObject::play() {
    playing = true;
    elapsed = 0;
    ++playCount;
}

void ParticleObject::stop() {
    playing = false;
    elapsed = 0;
}

void ParticleObject::onEnable() {
    if (playOnAwake) play();
}

void ParticleObject::onUpdate() {
    if (!playing) return;
    elapsed += time().deltaTime();
    if (!looping && elapsed >= duration) stop();
}

}  // namespace engine
