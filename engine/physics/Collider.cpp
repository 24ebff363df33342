/*
 * Registers a collider with its physics world on enable and takes it out on disable or
 * destruction, through the world pointer kept in its slot.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

WorldShape Collider::worldShape() const {
    WorldShape s = scaledShape();
    // Scale is already in `s`, so only position and rotation are added here.
    return hasObject() ? s.placed(object().position(), object().rotation()) : s;
}

Rigidbody* Collider::attachedRigidbody() const {
    return getComponent<Rigidbody>();
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(*this)) w->add(*this);
}

void Collider::onDisable() {
    if (slot_.world) slot_.world->remove(*this);
}

Collider::~Collider() {
    if (slot_.world) slot_.world->remove(*this, false);
}

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger);
}

}  // namespace engine
