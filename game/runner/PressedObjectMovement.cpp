/*
 * Moves a pressed sheet along the band and delivers it to the machine there. MoveToBand starts the
 * ride, and touching a collider tagged Machine ends it: the sheet is parented to that machine, the
 * arrival event is raised, and a coroutine lifts and pushes the sheet in. Last, its percentage
 * goes to the plane display and the level bar, and the sheet is destroyed.
 */
#include "game/runner/PressedObjectMovement.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/minigames/LevelBarController.h"
#include "game/minigames/MiniGamePlaneController.h"
#include "game/runner/BodyRenderer.h"

namespace game {

using engine::Axis;
using engine::Ease;

void PressedObjectMovement::MoveToBand() {
    auto& tweens = engine::TweenSystem::of(runtime());
    engine::Handle<engine::SceneObject> self(&object());
    // The ride along z starts only once the sheet has reached the band's x. It is speed based, so
    // kBandSpeed is a rate and not a duration.
    tweens.moveAxis(object(), Axis::X, kBandX, 0.5f).onComplete([self, &tweens] {
        if (!self) return;
        tweens.moveAxis(*self, Axis::Z, kBandEndZ, kBandSpeed).setSpeedBased().setEase(Ease::Linear);
    });
    tweens.moveAxis(object(), Axis::Y, kBandY, 0.5f);
}

void PressedObjectMovement::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& machine = other.object();
    // One arrival per sheet: a second contact inside the machine must not feed it twice.
    if (!machine.compareTag("Machine") || object().parent() == &machine) return;
    log().debug("k");
    // This parent is also the mark that the test above looks for on a second contact.
    object().setParent(&machine, true);
    OnPressedObjectArrived.raise(jellyObj.get());
    // The ride to kBandEndZ is still running and has to be stopped before enterMachine moves the
    // same object along z.
    engine::TweenSystem::of(runtime()).killTweensOf(object());
    startRoutine(enterMachine(&machine));
}

// Lifted onto the machine's lip and pushed in, the sheet feeds the machine.
engine::Routine PressedObjectMovement::enterMachine(engine::Handle<engine::SceneObject> machine) {
    auto& tweens = engine::TweenSystem::of(runtime());
    co_await tweens.moveAxis(object(), Axis::Y, 0.25f, 0.5f).setRelative().setEase(Ease::Linear);
    co_await tweens.moveAxis(object(), Axis::Z, 1.5f, 0.5f).setRelative().setEase(Ease::Linear);
    if (machine) feedMachine(*machine);
}

void PressedObjectMovement::feedMachine(engine::SceneObject& machine) {
    if (auto* planes = machine.requireComponent<MiniGamePlaneController>()) {
        engine::Renderer* look = bodyRenderer(object());
        planes->AddPlane(percentage, look ? look->material().color : engine::Color::white());
    }
    // The level bar sits on the first child of the machine's parent; if it is not found, the plane
    // has still been added and the sheet still goes.
    engine::SceneObject* holder = machine.parent() ? machine.parent()->child(0) : nullptr;
    if (!holder)
        machine.logError("the band's machine has no parent whose child 0 carries the LevelBarController");
    else if (auto* bar = holder->requireComponent<LevelBarController>())
        bar->FillBar(percentage);
    object().destroy();
}

void PressedObjectMovement::reflect(engine::TypeBuilder<PressedObjectMovement>& t) {
    t.field("percentage", &PressedObjectMovement::percentage)
        .field("jellyObj", &PressedObjectMovement::jellyObj);
}

}  // namespace game
