#pragma once
// A sheet pressed out of a cube: it drops onto the band beside the track, rides it into the
// machine at the band's end, feeds the plane display and the level bar there, and goes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class PressedObjectMovement : public engine::Component {
  public:
    // Raised with the cube the sheet came from as the sheet enters the machine.
    static inline engine::Event<engine::SceneObject*> OnPressedObjectArrived;

    // Where the band runs (world x) and how the sheets ride it.
    static constexpr float kBandX = -6.15f;
    static constexpr float kBandY = 0.5f;
    static constexpr float kBandEndZ = 2000;
    static constexpr float kBandSpeed = 25;

    float percentage = 0;
    engine::Handle<engine::SceneObject> jellyObj;

    void MoveToBand();
    void onTriggerBegin(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<PressedObjectMovement>& t);

  private:
    engine::Routine enterMachine(engine::Handle<engine::SceneObject> machine);
    void feedMachine(engine::SceneObject& machine);
};

}  // namespace game
