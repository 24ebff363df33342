/*
 * Keeps the clock of a particle burst: play() restarts it from zero and counts the burst,
 * onUpdate() advances it by the frame time, and stop() resets it but keeps the count.
 */
#include "engine/presentation/ParticleObject.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void ParticleObject::reflect(TypeBuilder<ParticleObject>& t) {
    t.field("playOnAwake", &ParticleObject::playOnAwake)
        .field("looping", &ParticleObject::looping)
        .field("burstCount", &ParticleObject::burstCount)
        .field("duration", &ParticleObject::duration)
        .field("startSpeed", &ParticleObject::startSpeed)
        .field("startSize", &ParticleObject::startSize)
        .field("gravity", &ParticleObject::gravity)
        .field("color", &ParticleObject::color)
        .property("playing", &ParticleObject::isPlaying, &ParticleObject::setPlaying)
        .property("elapsed", &ParticleObject::elapsed, &ParticleObject::setElapsed)
        .property("playCount", &ParticleObject::playCount, &ParticleObject::setPlayCount);
}

void ParticleObject::play() {
    playing_ = true;
    elapsed_ = 0;
    ++playCount_;
}

void ParticleObject::stop() {
    playing_ = false;
    elapsed_ = 0;
}

// Runs on every enable, so switching the object off and on starts a new burst with a new number.
void ParticleObject::onEnable() {
    if (playOnAwake) play();
}

void ParticleObject::onUpdate() {
    if (!playing_) return;
    elapsed_ += time().deltaTime();
    // A one-shot burst ends here and its elapsed time returns to 0. When looping, the time keeps
    // growing past `duration`.
    if (!looping && elapsed_ >= duration) stop();
}

}  // namespace engine
