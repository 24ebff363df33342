#pragma once
// A box collider: `size` is the full edge length on each local axis before scaling.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::one();

    WorldShape scaledShape() const override;
    static void reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace engine
