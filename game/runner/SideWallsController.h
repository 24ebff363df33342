#pragma once
// A side wall of the plane mini-game: it lengthens with the number of planes laid out.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class SideWallsController : public engine::Component {
  public:
    void ScaleWall(int count);

    static void reflect(engine::TypeBuilder<SideWallsController>&) {}
};

}  // namespace game
