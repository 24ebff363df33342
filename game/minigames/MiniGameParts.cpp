/*
 * Walks child-number paths, tweens image fills and formats truncated numbers for the neighbouring
 * components. A failed lookup is logged here, so callers merely test for null and skip their step.
 */
#include "game/minigames/MiniGameParts.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"

namespace game::MiniGameParts {

engine::SceneObject* objectAt(const engine::Component& owner, engine::SceneObject* from,
                              std::initializer_list<std::size_t> path) {
    std::string steps;
    for (std::size_t i : path) {
        steps += (steps.empty() ? "child " : "/") + std::to_string(i);
        engine::SceneObject* next = from ? from->childOrNull(i) : nullptr;
        if (!next) {
            // The message gives the whole route so far and the last object that was found: for
            // path {0, 2} with only the second step missing it says "child 0/2" of child 0's path.
            owner.logError("missing " + steps + " of " + (from ? from->path() : std::string("(no object)")));
            return nullptr;
        }
        from = next;
    }
    // Reached with null only for an empty path, where the start object itself is the result.
    if (!from) owner.logError("missing object");
    return from;
}

engine::Tween tweenFill(engine::Image& image, float to, float duration) {
    engine::TweenSystem& tweens = engine::TweenSystem::of(image.runtime());
    engine::Image* img = &image;
    return tweens.to<float>(
        image, [img] { return img->fillAmount(); }, [img](float f) { img->setFillAmount(f); }, to, duration);
}

std::string truncatedText(float v) {
    // Infinity and not-a-number skip the truncation and are printed by their default text.
    if (!std::isfinite(v)) return fmt::format("{}", v);
    return fmt::format("{:.0f}", std::trunc(v) + 0.0);  // + 0.0 turns -0 into 0
}

}  // namespace game::MiniGameParts
