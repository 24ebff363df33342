#pragma once
// What a ray cast found: the nearest surface point along the ray, its outward normal, how far
// along the ray it lies, and the collider and object that own it.
#include "engine/math/Vec.h"

namespace engine {

class Collider;
class SceneObject;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

// Whether a query sees trigger colliders. Triggers are hit by default, so a ray through the
// pointer finds pickup and zone volumes as well as solid things.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
