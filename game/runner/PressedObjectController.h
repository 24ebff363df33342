#pragma once
// A jelly cube (or a level-end obstacle) that the machine presses: its power, the sheet it
// leaves, and its body segments, squashed one after another. A cube's label shows its power in
// green while the player can press it and in red while it cannot.
#include <memory>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace game {

class PressedObjectController : public engine::Component {
  public:
    float power = 1;
    std::shared_ptr<engine::Template> pressedVersion;
    std::vector<engine::Handle<engine::SceneObject>> bones;

    void Press(float percentage, engine::Vec3 target, float speed);
    engine::Routine PressCoroutine(float percentage, engine::Vec3 target, float speed);
    void ChangeText();
    void ChangeTextColor(int level);

    void onFirstFrame() override { ChangeText(); }
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<PressedObjectController>& t);
};

}  // namespace game
