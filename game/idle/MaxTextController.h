#pragma once
// Keeps a marker floating above the object it follows (its parent when the level starts), upright
// whatever that object's turn.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace game {

class MaxTextController : public engine::Component {
  public:
    // Where a marker floats from the object it belongs to: above it and a little toward the camera.
    static constexpr engine::Vec3 kOffset{0, 2.5f, -2};

    engine::Handle<engine::SceneObject> target;

    // Puts `marker` at `owner`'s world position plus kOffset, with no rotation.
    static void place(engine::SceneObject& marker, const engine::SceneObject& owner);

    void onFirstFrame() override;
    void onUpdate() override;

    static void reflect(engine::TypeBuilder<MaxTextController>& t);
};

}  // namespace game
