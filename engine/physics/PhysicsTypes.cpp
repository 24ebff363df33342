// Registers this module's component and asset types with the type registry.
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// Each add call names a type and then its base, with Collider registered ahead of the two shapes
// that derive from it.
void registerPhysicsTypes(TypeRegistry& r) {
    using R = RigidbodyConstraints;
    // The table is written out by hand, so a new enumerator is unknown to the registry until it is
    // listed here. The last three entries are combinations of the single flags: FreezePosition is
    // 1 + 2 + 4 = 7, FreezeRotation is 8 + 16 + 32 = 56 and FreezeAll is 63.
    r.addEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                    {{"None", static_cast<int>(R::None)},
                                     {"FreezePositionX", static_cast<int>(R::FreezePositionX)},
                                     {"FreezePositionY", static_cast<int>(R::FreezePositionY)},
                                     {"FreezePositionZ", static_cast<int>(R::FreezePositionZ)},
                                     {"FreezeRotationX", static_cast<int>(R::FreezeRotationX)},
                                     {"FreezeRotationY", static_cast<int>(R::FreezeRotationY)},
                                     {"FreezeRotationZ", static_cast<int>(R::FreezeRotationZ)},
                                     {"FreezePosition", static_cast<int>(R::FreezePosition)},
                                     {"FreezeRotation", static_cast<int>(R::FreezeRotation)},
                                     {"FreezeAll", static_cast<int>(R::FreezeAll)}});
    r.add<Collider, Component>("Collider");
    r.add<BoxCollider, Collider>("BoxCollider");
    r.add<SphereCollider, Collider>("SphereCollider");
    r.add<Rigidbody, Component>("Rigidbody");
}

}  // namespace engine
