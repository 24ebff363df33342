#pragma once
// The machine at the band's end: slides to a cube's plane slot and rolls out a plane there whose
// width follows how completely the cube was pressed. The slots are the children of child 6 of
// the machine's parent (the PlaneController's object).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace game {

class MiniGamePlaneController : public engine::Component {
  public:
    int index = 0;

    void onEnable() override;
    void onDisable() override;

    void Move(float z, int index2);
    void AddPlane(float percentage, engine::Color color);

    static void reflect(engine::TypeBuilder<MiniGamePlaneController>& t);
};

}  // namespace game
