#pragma once
// A burst of particles. The component keeps only the play state and the time since the burst; the
// app derives each particle's path from the burst number and that time, so a burst looks the same
// on every run. Playing starts when the object is enabled (playOnAwake) or on play(); switching the
// object off stops it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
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

    void play();
    void stop();
    // The play state (registered as properties, so tools and tests read and restore it by name).
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }    // seconds since the burst started
    int playCount() const { return playCount_; }  // bursts started so far; also seeds the paths

    void onEnable() override;
    void onDisable() override { stop(); }
    void onUpdate() override;

    static void reflect(TypeBuilder<ParticleObject>& t);

  private:
    void setPlaying(bool on) { playing_ = on; }
    void setElapsed(float s) { elapsed_ = s; }
    void setPlayCount(int n) { playCount_ = n; }

    bool playing_ = false;
    float elapsed_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
