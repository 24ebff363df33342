#pragma once
// Stand-in: the main camera's world-to-screen mapping (identity here).
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Camera : public Component {
public:
    Vec3 worldToScreenPoint(Vec3 p) const { return p; }
};
}  // namespace engine
