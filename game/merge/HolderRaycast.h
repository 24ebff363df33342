#pragma once
// The ray queries of a merge board. A ray looks for the holder under it and passes through the
// board's merge objects and everything they carry (a gate's throwables too): an object sitting on
// a holder must never hide that holder from the finger or from a dragged object. `Part` is the
// component that marks a merge object (MergeGateController here); a board of other objects asks
// with its own.
#include <array>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

class HolderRaycast {
  public:
    // The object of the nearest collider along the ray that is not part of a merge object, or null.
    template <class Part>
    static engine::SceneObject* nearestPast(engine::PhysicsWorld& world, engine::Vec3 origin,
                                            engine::Vec3 direction, float maxDistance);

    // The holder (tagged "Holder") under an object at `at`, found with a grid of 136 parallel rays
    // along `direction`: 17 columns 0.1 apart from x + 0.8 to x - 0.8, each of 8 rays 0.1 apart
    // from the object's height downward. The holder most rays hit wins; of equally many, the one
    // hit first in that order. Null when no ray hits one.
    template <class Part>
    static engine::SceneObject* mostHitHolder(engine::PhysicsWorld& world, engine::Vec3 at,
                                              engine::Vec3 direction, float maxDistance);
};

template <class Part>
engine::SceneObject* HolderRaycast::nearestPast(engine::PhysicsWorld& world, engine::Vec3 origin,
                                                engine::Vec3 direction, float maxDistance) {
    auto partOf = [](const engine::SceneObject& o) { return o.getComponentInParent<Part>() != nullptr; };
    // Merge objects are rare along a ray, so the plain nearest-hit query answers almost every
    // time; only when it meets one are all hits gathered.
    engine::RaycastHit hit;
    if (!world.raycast(origin, direction, maxDistance, hit)) return nullptr;
    if (!partOf(*hit.object)) return hit.object;
    for (const engine::RaycastHit& h : world.raycastAll(origin, direction, maxDistance))
        if (!partOf(*h.object)) return h.object;
    return nullptr;
}

template <class Part>
engine::SceneObject* HolderRaycast::mostHitHolder(engine::PhysicsWorld& world, engine::Vec3 at,
                                                  engine::Vec3 direction, float maxDistance) {
    constexpr int kColumns = 17, kRows = 8;
    constexpr float kStep = 0.1f;
    // At most one entry per ray: a fixed table, so a dragged frame allocates nothing.
    std::array<std::pair<engine::SceneObject*, int>, kColumns * kRows> found{};
    std::size_t count = 0;
    for (int column = 0; column < kColumns; ++column) {
        const float a = kStep * static_cast<float>(column - kColumns / 2);
        for (int row = 0; row < kRows; ++row) {
            const float s = kStep * static_cast<float>(row);
            engine::SceneObject* hit =
                nearestPast<Part>(world, {at.x - a, at.y - s, at.z}, direction, maxDistance);
            if (!hit || !hit->compareTag("Holder")) continue;
            std::size_t i = 0;
            while (i < count && found[i].first != hit) ++i;
            if (i == count) found[count++] = {hit, 0};
            ++found[i].second;
        }
    }
    engine::SceneObject* result = nullptr;
    int best = 0;
    for (std::size_t i = 0; i < count; ++i)  // strictly more: the earlier of equal counts stays
        if (found[i].second > best) result = found[i].first, best = found[i].second;
    return result;
}

}  // namespace game
