#pragma once
// The few runner pieces the mini-games call into (the sheet-arrival event, stopping the player,
// growing the side walls, the cookie sound), reached through one place. The hooks start bound to
// the runner's own classes; tests may swap them (and restore them) to watch the calls.
#include <functional>

#include "engine/core/Event.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class PlayerController;

struct RunnerLinks {
    // Raised with the jelly cube a pressed sheet came from, when the sheet enters the machine.
    static engine::Event<engine::SceneObject*>& pressedObjectArrived();

    // Sets the player's follow speed to zero.
    static std::function<void(PlayerController&)> stopPlayer;
    // Grows the side wall on `wall` by twice `count` along z.
    static std::function<void(engine::SceneObject& wall, int count)> scaleWall;
    // Plays the runner controller's cookie sound on the mode controller's audio source.
    static std::function<void(engine::Component& caller)> playCookieSound;
};

}  // namespace game
