/*
 * Sets activateDeveloperPage on each start panel found in a scene as that scene loads.
 */
#include "game/devtools/DeveloperMode.h"

#include "engine/core/Scene.h"
#include "game/ui/StartPanel.h"

namespace game {

void DeveloperMode::sceneLoaded(engine::Scene& scene) {
    for (StartPanel* panel : scene.findComponents<StartPanel>(true)) panel->activateDeveloperPage = true;
}

}  // namespace game
