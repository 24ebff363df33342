#include "game/session/PauseKey.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace game {

bool pressShownPauseButton(engine::Runtime& rt) {
    for (engine::Scene* scene : {&rt.activeScene(), &rt.persistentScene()})
        for (engine::Button* b : scene->findComponents<engine::Button>())
            if (b->object().name() == "PauseButton" && b->interactable && b->click()) return true;
    return false;
}

}  // namespace game
