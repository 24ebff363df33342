/*
 * Runs a scale punch of 0.1 on each axis, repeated without end.
 */
#include "game/minigames/UnlemAnimationController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void UnlemAnimationController::onEnable() {
    engine::TweenSystem::of(runtime()).punchScale(object(), {0.1f, 0.1f, 0.1f}, 0.25f, 1, 0).setLoops(-1);
}

void UnlemAnimationController::onDisable() {
    // A tween with -1 loops never finishes by itself, so disabling has to kill it.
    engine::TweenSystem::of(runtime()).killTweensOf(object(), false);
}

}  // namespace game
