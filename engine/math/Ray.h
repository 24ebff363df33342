#pragma once
// A half line in world space: an origin and a unit direction.
#include "engine/math/Vec.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
