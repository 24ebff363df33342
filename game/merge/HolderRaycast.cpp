#include "game/merge/HolderRaycast.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/merge/MergeGateController.h"

namespace game {

bool HolderRaycast::partOfGate(const engine::SceneObject& o) {
    return o.getComponentInParent<MergeGateController>() != nullptr;
}

engine::SceneObject* HolderRaycast::nearestPastGates(engine::PhysicsWorld& world, engine::Vec3 origin,
                                                     engine::Vec3 direction, float maxDistance) {
    // Gate parts are rare along a ray, so the plain nearest-hit query answers almost every time;
    // only when it meets a gate are all hits gathered.
    engine::RaycastHit hit;
    if (!world.raycast(origin, direction, maxDistance, hit)) return nullptr;
    if (!partOfGate(*hit.object)) return hit.object;
    for (const engine::RaycastHit& h : world.raycastAll(origin, direction, maxDistance))
        if (!partOfGate(*h.object)) return h.object;
    return nullptr;
}

}  // namespace game
