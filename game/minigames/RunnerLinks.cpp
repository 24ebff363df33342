#include "game/minigames/RunnerLinks.h"

namespace game {

engine::Event<engine::SceneObject*>& RunnerLinks::pressedObjectArrived() {
    static engine::Event<engine::SceneObject*> event;
    return event;
}

}  // namespace game
