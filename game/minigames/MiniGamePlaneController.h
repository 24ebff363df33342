#pragma once
// The machine at the band's end: slides to a cube's plane slot and rolls out a plane there.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace game {

class MiniGamePlaneController : public engine::Component {
public:
    int index = 0;

    void Move(float z, int index2);
    void AddPlane(float percentage, engine::Color color);
};

}  // namespace game
