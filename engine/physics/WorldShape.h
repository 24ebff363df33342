#pragma once
// The exact world-space geometry of one collider (an oriented box or a sphere), as the physics
// world last synced it. Ray casts test these analytically; Bullet only narrows the candidates.
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;  // boxes
    float radius = 0;  // spheres

    // Distance along `direction` (a unit vector) to the first surface point within maxDistance,
    // with the outward normal there. A ray that starts inside the shape does not hit it.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const;
    // This shape placed by a pose: its center and rotation move into the pose's frame.
    WorldShape placed(Vec3 position, Quat poseRotation) const;
};

}  // namespace engine
