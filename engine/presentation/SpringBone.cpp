/*
 * Runs a damped spring whose offset trails the object's movement. Each late update measures the
 * movement since the previous one and hands it to step(), which pushes the offset the opposite
 * way, integrates it and limits its length. onEnable() sets the starting position, without which
 * the first step would see a false jump.
 */
#include "engine/presentation/SpringBone.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void SpringBone::onEnable() {
    offset = velocity = Vec3{};
    lastPosition = object().position();
}

void SpringBone::step(Vec3 moved, float dt) {
    if (dt <= 0) return;
    // Moving 1 unit along x with amount 0.6 shifts the offset by -0.6 on x before the spring acts.
    offset -= moved * amount;
    // Semi-implicit Euler stays stable for the stiffness range content uses at 30-240 fps.
    Vec3 accel = offset * -stiffness - velocity * damping;
    velocity += accel * dt;
    offset += velocity * dt;
    float len = offset.length();
    if (len > maxOffset && len > 0) {
        offset = offset * (maxOffset / len);
        velocity *= 0.5f;
    }
}

void SpringBone::onLateUpdate() {
    Vec3 now = object().position();
    step(now - lastPosition, time().deltaTime());
    // Updated even when step() returns early on a zero dt, so movement in such a frame is dropped
    // rather than saved up.
    lastPosition = now;
}

void SpringBone::reflect(TypeBuilder<SpringBone>& t) {
    t.field("stiffness", &SpringBone::stiffness)
        .field("damping", &SpringBone::damping)
        .field("amount", &SpringBone::amount)
        .field("maxOffset", &SpringBone::maxOffset)
        .field("offset", &SpringBone::offset)
        .field("velocity", &SpringBone::velocity)
        .field("lastPosition", &SpringBone::lastPosition);
}

}  // namespace engine
