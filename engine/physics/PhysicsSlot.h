#pragma once
// A collider's or rigidbody's link to the physics world it is registered with. Copying a
// component (instantiating a template) must not copy the link, so copies start unlinked.
#include <cstddef>
#include <cstdint>

#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
struct PhysicsProxy;  // the Bullet side of one body; defined where Bullet is used

struct PhysicsSlot {
    PhysicsWorld* world = nullptr;
    PhysicsProxy* proxy = nullptr;  // its own Bullet object, if it has one
    PhysicsProxy* owner = nullptr;  // colliders: the dynamic body whose compound shape holds it
    std::size_t index = 0;          // place in the world's registration list
    std::uint64_t serial = 0;       // registration order, for a stable event order
    WorldShape shape;               // colliders: world geometry as last synced
    bool trigger = false;           // colliders: isTrigger as last applied
    bool kinematic = false;         // rigidbodies: isKinematic as last applied

    PhysicsSlot() = default;
    PhysicsSlot(const PhysicsSlot&) {}
    PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
    bool linked() const { return world != nullptr; }
};

}  // namespace engine
