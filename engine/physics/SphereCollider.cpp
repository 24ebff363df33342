/*
 * Derives the sphere's scaled geometry from its object's scale, or from unit scale when it has no
 * object.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

WorldShape SphereCollider::scaledShape() const {
    Vec3 s = hasObject() ? object().lossyScale() : Vec3::one();
    WorldShape w;
    w.kind = WorldShape::Kind::Sphere;
    w.center = Vec3::scale(s, center);
    // Absolute values keep mirrored scales from giving a negative radius: radius 0.5 under scale
    // (1, -3, 2) becomes 1.5.
    w.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return w;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
}

}  // namespace engine
