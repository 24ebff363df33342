/*
 * Turns a box's size and center into a shape with the object's world scale applied.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

WorldShape BoxCollider::scaledShape() const {
    Vec3 s = hasObject() ? object().lossyScale() : Vec3::one();
    Vec3 full = Vec3::scale(s, size);
    WorldShape w;
    w.kind = WorldShape::Kind::Box;
    w.center = Vec3::scale(s, center);
    // A mirrored axis must not give a negative extent: scale -2 on size 3 gives 3.
    w.halfExtents = Vec3{std::fabs(full.x), std::fabs(full.y), std::fabs(full.z)} * 0.5f;
    return w;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
}

}  // namespace engine
