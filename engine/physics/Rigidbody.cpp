/*
 * Gives a body's velocity two homes: Bullet's object while slot_.proxy is set, and the member
 * fields otherwise. Frozen axes are masked on both reading and writing. Lasting forces only add up
 * in pendingForce_, while impulses change the velocity at once. Enabling registers the body with
 * the world; disabling or destruction takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec3 Rigidbody::maskLinear(Vec3 v) const {
    using R = RigidbodyConstraints;
    return {hasConstraint(constraints, R::FreezePositionX) ? 0 : v.x,
            hasConstraint(constraints, R::FreezePositionY) ? 0 : v.y,
            hasConstraint(constraints, R::FreezePositionZ) ? 0 : v.z};
}

Vec3 Rigidbody::maskAngular(Vec3 w) const {
    using R = RigidbodyConstraints;
    return {hasConstraint(constraints, R::FreezeRotationX) ? 0 : w.x,
            hasConstraint(constraints, R::FreezeRotationY) ? 0 : w.y,
            hasConstraint(constraints, R::FreezeRotationZ) ? 0 : w.z};
}

// Masked on reading too, because constraints may have changed since the velocity was stored.
Vec3 Rigidbody::velocity() const {
    return maskLinear(slot_.proxy ? BulletScene::linearVelocity(*slot_.proxy) : velocity_);
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = maskLinear(v);
    // setVelocities takes both velocities together, so the current angular one is passed along to
    // keep it unchanged.
    if (slot_.proxy) BulletScene::setVelocities(*slot_.proxy, velocity_, angularVelocity());
}

Vec3 Rigidbody::angularVelocity() const {
    return maskAngular(slot_.proxy ? BulletScene::angularVelocity(*slot_.proxy) : angularVelocity_);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = maskAngular(w);
    if (slot_.proxy) BulletScene::setVelocities(*slot_.proxy, velocity(), angularVelocity_);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // The floor keeps the impulse division finite for a zero or negative mass. With mass 2, an
    // impulse of 10 adds 5 to the velocity, and an acceleration of 3 adds a force of 6.
    float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            setVelocity(velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->add(*this);
}

void Rigidbody::onDisable() {
    if (slot_.world) slot_.world->remove(*this);
}

// After onDisable the link is already null, so the body is not removed twice.
Rigidbody::~Rigidbody() {
    if (slot_.world) slot_.world->remove(*this);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

}  // namespace engine
