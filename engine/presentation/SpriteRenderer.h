#pragma once
// A flat picture in the scene: a 1x1 square in the object's local xy plane, facing -z, scaled by
// the object. `arc` (0..1) draws only that share of a full turn, clockwise from the top, which is
// how ring pictures show progress.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    std::string sprite;  // a picture name drawn by the app ("ring", "coin", "star", ...)
    Color color;
    float arc = 1;
    bool billboard = false;  // turn to face the camera

    static void reflect(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine
