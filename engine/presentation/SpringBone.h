#pragma once
// Jelly wobble: the top of the object lags behind its movement on a damped spring and swings back.
// The app bends the object's meshes by `offset` (world units at the top, nothing at the bottom).
// Switching the component off stops the wobble at once.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class SpringBone : public Component {
  public:
    float stiffness = 90;
    float damping = 9;
    float amount = 0.6f;     // how much of the movement the top lags behind
    float maxOffset = 0.4f;  // in world units
    // Run time.
    Vec3 offset, velocity, lastPosition;

    void onEnable() override;
    void onDisable() override { offset = velocity = Vec3{}; }
    void onLateUpdate() override;
    // One spring step of dt seconds, as if the object had moved by `moved`.
    void step(Vec3 moved, float dt);

    static void reflect(TypeBuilder<SpringBone>& t);
};

}  // namespace engine
