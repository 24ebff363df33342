#include "game/session/PauseKey.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/session/ReplayRecorder.h"

namespace game {

bool pressShownPauseButton(engine::Runtime& rt) {
    for (engine::Scene* scene : {&rt.activeScene(), &rt.persistentScene()})
        for (engine::Button* b : scene->findComponents<engine::Button>())
            if (b->object().name() == "PauseButton" && b->interactable && b->click()) return true;
    return false;
}

bool pressKey(engine::Runtime& rt, const std::string& name) {
    // It acts on the game other than through input, so the replay keeps the key itself.
    if (auto* recorder = ReplayRecorder::of(rt)) recorder->recordKey(name);
    return name == "escape" && pressShownPauseButton(rt);
}

}  // namespace game
