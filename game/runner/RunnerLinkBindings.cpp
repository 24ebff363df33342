/*
 * Fills in three RunnerLinks hooks with lambdas, so that mini-game code can stop the player, scale
 * a wall and play the cookie sound through the runner's classes. Running it again assigns the same
 * behaviour.
 */
#include "game/runner/RunnerLinkBindings.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/minigames/RunnerLinks.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PressedObjectMovement.h"
#include "game/runner/RunnerGameController.h"
#include "game/runner/SideWallsController.h"

namespace game {

void bindRunnerLinks() {
    // RunnerLinks::pressedObjectArrived() is PressedObjectMovement's own event: nothing to forward.
    RunnerLinks::stopPlayer = [](PlayerController& player) { player.SetPlayerSpeedZero(); };
    RunnerLinks::scaleWall = [](engine::SceneObject& wall, int count) {
        if (auto* walls = wall.requireComponent<SideWallsController>()) walls->ScaleWall(count);
    };
    RunnerLinks::playCookieSound = [](engine::Component& caller) {
        // The controller is looked up at each call, so the hooks may be bound before it exists and
        // follow a later one.
        RunnerGameController* game = RunnerGameController::instance.get();
        if (!game || game->destroyed()) {
            caller.object().logError("no RunnerGameController to play the cookie sound");
            return;
        }
        game->play(game->minigameCookieSound);
    };
}

}  // namespace game
