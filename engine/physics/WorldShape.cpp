/*
 * Intersects rays with oriented boxes and spheres, and places a shape by a pose. raycast picks the
 * test by kind; both tests expect a unit direction, reject starts inside the shape and write
 * distance and normal only on a hit.
 */
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool raycastBox(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                Vec3& normal) {
    Quat inv = s.rotation.inverse();
    // In the box's own frame its faces line up with the axes. Rotation keeps lengths, so distances
    // found here hold in world space too.
    Vec3 o = inv * (origin - s.center);
    Vec3 d = inv * direction;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        float h = s.halfExtents[axis];
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h || o[axis] > h) return false;  // parallel to this slab and outside it
            continue;
        }
        float t1 = (-h - o[axis]) / d[axis];
        float t2 = (h - o[axis]) / d[axis];
        float sign = -1;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        // The ray is inside the box only while inside all three slabs, so the latest entry and
        // earliest exit count. With half extent 1, a start at x = -5 and direction +x, the slab
        // spans 4 to 6, giving entry at 4 and normal -x.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    // A negative entry means the ray starts inside the box or has it behind.
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    Vec3 local;
    local[enterAxis] = enterSign;
    distance = tEnter;
    normal = s.rotation * local;
    return true;
}

bool raycastSphere(const WorldShape& s, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                   Vec3& normal) {
    Vec3 m = origin - s.center;
    float c = Vec3::dot(m, m) - s.radius * s.radius;
    if (c <= 0) return false;  // starts inside
    float b = Vec3::dot(m, direction);
    if (b > 0) return false;  // outside and pointing away
    // Solves t² + 2bt + c = 0 for the nearer root. From 5 units away, aimed at the center of a
    // sphere of radius 1, c = 24, b = -5 and disc = 1, so t = 4.
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    distance = t;
    normal = (origin + direction * t - s.center).normalized();
    return true;
}

}  // namespace

bool WorldShape::raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                         Vec3& normal) const {
    return kind == Kind::Box ? raycastBox(*this, origin, direction, maxDistance, distance, normal)
                             : raycastSphere(*this, origin, direction, maxDistance, distance, normal);
}

WorldShape WorldShape::placed(Vec3 position, Quat poseRotation) const {
    WorldShape w = *this;
    // The center turns with the pose before the offset is added: center (1, 0, 0), turned 180°
    // about y and placed at (10, 0, 0), ends at (9, 0, 0).
    w.center = position + poseRotation * center;
    w.rotation = (poseRotation * rotation).normalized();
    return w;
}

}  // namespace engine
