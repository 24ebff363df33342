/*
 * Asks the site on the same object for its needs on every update and gives the two looks opposite
 * states, so a change in the needs shows at the next update without any event.
 */
#include "game/idle/SiteLookController.h"

#include "engine/core/TypeRegistry.h"
#include "game/idle/GenerateZoneController.h"

namespace game {

namespace {

// Skips an empty handle, and calls setActive only on a real change, since this runs every update.
void show(const engine::Handle<engine::SceneObject>& look, bool on) {
    if (look && look->activeSelf() != on) look->setActive(on);
}

}  // namespace

void SiteLookController::onUpdate() {
    auto* site = getComponent<GenerateZoneController>();
    if (!site) return;
    bool finished = !site->CheckNeeds();
    show(finishedLook, finished);
    show(unfinishedLook, !finished);
}

void SiteLookController::reflect(engine::TypeBuilder<SiteLookController>& t) {
    t.field("finishedLook", &SiteLookController::finishedLook)
        .field("unfinishedLook", &SiteLookController::unfinishedLook);
}

}  // namespace game
