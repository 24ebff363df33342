/*
 * Lengthens a wall along Z with a linear tween relative to its current scale, so ScaleWall(3) adds
 * 6.
 */
#include "game/runner/SideWallsController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void SideWallsController::ScaleWall(int count) {
    engine::TweenSystem::of(runtime())
        .scaleAxis(object(), engine::Axis::Z, 2.0f * static_cast<float>(count), 0.5f)
        .setRelative()
        .setEase(engine::Ease::Linear);
}

}  // namespace game
