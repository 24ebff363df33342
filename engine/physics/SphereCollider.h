#pragma once
// A sphere collider. A non-uniform scale grows the sphere by its largest axis, so it stays round.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    WorldShape scaledShape() const override;
    static void reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace engine
