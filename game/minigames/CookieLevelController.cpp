/*
 * Swaps the displayed cookie model in two steps: UpgradeCookie shrinks the current one, and swapIn
 * then puts the requested one in its place, with pendingIndex_ carrying the request between them.
 */
#include "game/minigames/CookieLevelController.h"

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/minigames/MiniGameParts.h"

namespace game {

void CookieLevelController::UpgradeCookie(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= cookies.size() ||
        !cookies[static_cast<std::size_t>(index)]) {
        logError("no cookie model for index " + std::to_string(index) + " (cookies holds " +
                 std::to_string(cookies.size()) + ")");
        return;
    }
    // A pending index of 0 or more means a shrink is running. If 2 is asked for and then 3 before
    // the 0.25 s are over, one tween runs and model 3 appears.
    bool swapping = pendingIndex_ >= 0;
    pendingIndex_ = index;
    if (swapping) return;
    engine::SceneObject* shown = MiniGameParts::objectAt(*this, &object(), {0});
    if (!shown) {
        // Cleared so that the next request is not taken for part of a running swap.
        pendingIndex_ = -1;
        return;
    }
    engine::Handle<CookieLevelController> self(this);
    engine::Handle<engine::SceneObject> old(shown);
    engine::TweenSystem::of(runtime())
        .scale(*shown, 0.01f, 0.25f)
        .setEase(engine::Ease::Linear)
        .onComplete([self, old] {
            if (self && old) self->swapIn(*old);
        });
}

void CookieLevelController::swapIn(engine::SceneObject& old) {
    auto index = static_cast<std::size_t>(pendingIndex_);
    // Cleared before anything can return, so later requests start a new swap.
    pendingIndex_ = -1;
    if (index >= cookies.size() || !cookies[index]) return;
    auto& model = cookies[index];
    engine::SceneObject* shown =
        model->instantiate(*object().scene(), old.position(), old.rotation(), &object());
    if (shown) shown->setSiblingIndex(0);  // child 0 is the new model from now on
    old.destroy();
}

void CookieLevelController::reflect(engine::TypeBuilder<CookieLevelController>& t) {
    t.field("cookies", &CookieLevelController::cookies);
}

}  // namespace game
