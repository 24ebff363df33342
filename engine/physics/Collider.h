#pragma once
// The base of the box and sphere colliders. A collider takes part in physics while it is
// enabled and its object is active: solid colliders block dynamic bodies and ray casts, trigger
// colliders report contacts (onTriggerBegin / Continue / End on the components of both objects)
// and are seen by ray casts unless a query ignores triggers. The shape follows the object's pose
// and world scale; `center` is in the object's local frame.
//
// What leaving the world sends, for each live trigger contact of the collider:
//   - the collider is switched off (or destroyed on its own): onTriggerEnd goes to both objects;
//   - its object is deactivated or destroyed: onTriggerEnd goes to the other object only.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    Vec3 center;
    bool isTrigger = false;

    // The shape in the object's frame with the object's world scale applied.
    virtual WorldShape scaledShape() const = 0;
    // The shape where the object is now.
    WorldShape worldShape() const;
    // The rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    // The world this collider is registered with (null while it is off).
    PhysicsWorld* world() const { return slot_.world; }

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

    static void reflect(TypeBuilder<Collider>& t);

    // The link to the physics world; only the world itself touches it.
    PhysicsSlot& physicsSlot() { return slot_; }
    const PhysicsSlot& physicsSlot() const { return slot_; }

  private:
    friend class PhysicsWorld;
    friend class BulletScene;
    PhysicsSlot slot_;
};

}  // namespace engine
