#pragma once
// Frame clocks. Scaled time stops when the time scale is 0 (physics steps, scaled routines and
// tweens stop with it); unscaled time always runs. During a physics step deltaTime() is the step.
#include <cstdint>

namespace engine {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime() const { return inPhysicsStep_ ? kFixedDeltaTime : delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double physicsTime() const { return physicsTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Driven by the runtime's frame loop.
    void beginFrame(float unscaledDt) {
        unscaledDelta_ = unscaledDt;
        delta_ = unscaledDt * timeScale_;
        unscaledTime_ += unscaledDt;
        time_ += delta_;
        ++frameCount_;
    }
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }
    void advancePhysics() { physicsTime_ += kFixedDeltaTime; }

  private:
    float delta_ = 0, unscaledDelta_ = 0;
    double time_ = 0, unscaledTime_ = 0, physicsTime_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = -1;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
