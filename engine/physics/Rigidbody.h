#pragma once
// A rigid body on a scene object. A dynamic body (not kinematic) is simulated: gravity, its
// velocity and forces move it, solid colliders stop it, and after every physics step it writes
// its pose to its object. Its shape is the set of enabled solid colliders on the same object
// (trigger colliders there still follow the object's transform). A kinematic body, like an
// object with no rigidbody, is driven by its transform and pushes dynamic bodies it meets.
//
// Settings may change at any time; they take effect at the next physics step or query. Moving
// the object of a dynamic body by hand teleports the body there at the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsSlot.h"

namespace engine {

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = (1 << 0) | (1 << 1) | (1 << 2),
    FreezeRotation = (1 << 3) | (1 << 4) | (1 << 5),
    FreezeAll = 0x3f,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
    Force,           // mass × acceleration, spread over the next physics step
    Acceleration,    // acceleration, over the next step, whatever the mass
    Impulse,         // an instant change of momentum
    VelocityChange,  // an instant change of velocity, whatever the mass
};

class Rigidbody : public Component {
  public:
    float mass = 1;
    float drag = 0;  // linear damping, 0..1 of the velocity lost per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World-space velocity in units per second; frozen axes read and stay 0.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // True while the world simulates this body (enabled, active, dynamic).
    bool simulated() const { return slot_.proxy != nullptr; }

    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

    static void reflect(TypeBuilder<Rigidbody>& t);

    // The link to the physics world; only the world itself touches it.
    PhysicsSlot& physicsSlot() { return slot_; }
    const PhysicsSlot& physicsSlot() const { return slot_; }

  private:
    friend class PhysicsWorld;
    friend class BulletScene;
    Vec3 maskLinear(Vec3 v) const;
    Vec3 maskAngular(Vec3 w) const;

    Vec3 velocity_, angularVelocity_;
    Vec3 pendingForce_;  // forces given before the body exists, applied at its first step
    PhysicsSlot slot_;
};

}  // namespace engine
