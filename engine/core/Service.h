#pragma once
// A service is a piece of the engine that lives for a run (the store, physics, tweens, audio...)
// and may take part in the frame through the hooks below, called in the order services were added.
#include <string>

namespace engine {

class Scene;

class Service {
  public:
    virtual ~Service() = default;
    virtual void physicsStep() {}  // after the components' onPhysicsStep, once per fixed step
    virtual void inputStep() {}    // right after the frame's input is applied (UI hit testing)
    virtual void tweenStep() {}    // the frame's tween step
    virtual void render() {}       // last step of the frame
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    virtual void appPause(bool /*paused*/) {}
};

}  // namespace engine
