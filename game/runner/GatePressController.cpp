/*
 * Shrinks the bones in order, waiting for each before starting the next, and destroys the
 * grandparent object at the end.
 */
#include "game/runner/GatePressController.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

engine::Routine GatePressController::PressCoroutine(float speed) {
    // A larger speed makes the press slower: 2 gives 0.25 s per bone and 2.5 s for all ten.
    const float step = speed * 1.25f / kSegments;
    auto& tweens = engine::TweenSystem::of(runtime());
    for (int i = 0; i < kSegments; ++i) {
        auto index = static_cast<std::size_t>(i);
        if (index >= bones.size() || !bones[index]) {
            object().logError("GatePressController: bone " + std::to_string(i) + " is missing");
            // A missing bone ends the routine, so the removal at the end does not happen.
            co_return;
        }
        engine::Handle<engine::SceneObject> bone = bones[index];
        // The bone may be destroyed during the tween, hence the handle check.
        tweens.scale(*bone, 0.01f, step).setEase(engine::Ease::Linear).onComplete([bone] {
            if (bone) bone->setActive(false);
        });
        co_await engine::waitSeconds(step);
    }
    tweens.killTweensOf(object());
    engine::SceneObject* parent = object().parent();
    if (parent && parent->parent())
        parent->parent()->destroy();
    else
        object().logError("GatePressController: no object two levels up to remove");
}

void GatePressController::reflect(engine::TypeBuilder<GatePressController>& t) {
    t.field("bones", &GatePressController::bones);
}

}  // namespace game
