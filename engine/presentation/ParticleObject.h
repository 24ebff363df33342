#pragma once
// A burst of particles. The component keeps only the play state and the time since the burst; the
// app derives each particle's path from the burst number and that time, so a burst looks the same
// on every run. Playing starts when the object is enabled (playOnAwake) or on play(); switching the
// object off stops it.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec.h"

namespace engine {

class ParticleObject : public Component {
  public:
    bool playOnAwake = true;
    bool looping = false;
    int burstCount = 24;
    float duration = 1.0f;  // seconds each particle lives
    float startSpeed = 4;
    float startSize = 0.25f;
    float gravity = 6;
    Color color{1.0f, 0.92f, 0.45f, 1};
    // Run time.
    bool playing = false;
    float elapsed = 0;
    int playCount = 0;  // bursts started so far; also seeds the particle paths

    void play();
    void stop();
    bool isPlaying() const { return playing; }

    void onEnable() override;
    void onDisable() override { stop(); }
    void onUpdate() override;

    static void reflect(TypeBuilder<ParticleObject>& t) {
        t.field("playOnAwake", &ParticleObject::playOnAwake)
            .field("looping", &ParticleObject::looping)
            .field("burstCount", &ParticleObject::burstCount)
            .field("duration", &ParticleObject::duration)
            .field("startSpeed", &ParticleObject::startSpeed)
            .field("startSize", &ParticleObject::startSize)
            .field("gravity", &ParticleObject::gravity)
            .field("color", &ParticleObject::color)
            .field("playing", &ParticleObject::playing)
            .field("elapsed", &ParticleObject::elapsed)
            .field("playCount", &ParticleObject::playCount);
    }
};

}  // namespace engine
