/*
 * Binds each mini-game hook to a runner class, so callers reach the runner without including its
 * headers. The hooks are static std::function objects, so replacing one changes every later call
 * made through it.
 */
#include "game/minigames/RunnerLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/core/AudioEvent.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PressedObjectMovement.h"
#include "game/runner/RunnerGameController.h"
#include "game/runner/SideWallsController.h"

namespace game {

// Returns the runner's own event by reference, so subscribing here is the same as subscribing to
// it directly.
engine::Event<engine::SceneObject*>& RunnerLinks::pressedObjectArrived() {
    return PressedObjectMovement::OnPressedObjectArrived;
}

std::function<void(PlayerController&)> RunnerLinks::stopPlayer = [](PlayerController& p) {
    p.SetPlayerSpeedZero();
};

std::function<void(engine::SceneObject&, int)> RunnerLinks::scaleWall = [](engine::SceneObject& wall,
                                                                           int count) {
    // A wall without a SideWallsController is left as it is.
    if (auto* walls = wall.requireComponent<SideWallsController>()) walls->ScaleWall(count);
};

std::function<void(engine::Component&)> RunnerLinks::playCookieSound = [](engine::Component& caller) {
    RunnerGameController* runner = RunnerGameController::instance.get();
    // Without a runner instance or a sound the error goes to the caller's log and nothing plays.
    if (!runner || !runner->minigameCookieSound) {
        caller.logError("no RunnerGameController with a minigameCookieSound");
        return;
    }
    runner->minigameCookieSound->Play(runner->audioSource.get(), &caller);
};

}  // namespace game
