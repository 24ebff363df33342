#pragma once
// Collapses ten segments one after another, then removes the object two levels up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class GatePressController : public engine::Component {
  public:
    static constexpr int kSegments = 10;

    std::vector<engine::Handle<engine::SceneObject>> bones;

    void Press(float speed) { startRoutine(PressCoroutine(speed)); }
    engine::Routine PressCoroutine(float speed);

    static void reflect(engine::TypeBuilder<GatePressController>& t);
};

}  // namespace game
