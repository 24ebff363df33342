#pragma once
// The sun of a scene: a direction the light travels, its colour and intensity, the ambient fill and
// whether it casts shadows. The first active light of the scene lights it; without one the app uses
// these defaults.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class DirectionalLight : public Component {
  public:
    Vec3 direction{-0.35f, -1.0f, 0.45f};
    Color color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 1;
    Color ambient{0.62f, 0.64f, 0.72f, 1};
    bool shadows = true;

    static void reflect(TypeBuilder<DirectionalLight>& t);
};

}  // namespace engine
