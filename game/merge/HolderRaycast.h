#pragma once
// The ray queries of the merge board. A ray looks for the holder under it and passes through
// gates and everything they carry (their shooters' throwables too): a gate sitting on a holder
// must never hide that holder from the finger or from a dragged gate.
#include "engine/math/Vec.h"

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace game {

class HolderRaycast {
  public:
    // The object of the nearest collider along the ray that is not part of a gate, or null.
    static engine::SceneObject* nearestPastGates(engine::PhysicsWorld& world, engine::Vec3 origin,
                                                 engine::Vec3 direction, float maxDistance);
    // Whether `o` is a gate or lies inside one.
    static bool partOfGate(const engine::SceneObject& o);
};

}  // namespace game
