/*
 * Turns each frame's pointer state into a press, hold or release step, which pass one dragged gate
 * along through `selectedObject`. Hold moves the gate and keeps what lies under it in
 * `detectedArea`; release hands that to the gate and clears the drag's three handles. The gate
 * judges the spot itself while it moves and decides in GatePlaced what the drop means, so no merge
 * rule lives here. New gates go through the same GatePlaced, in the state of a gate not yet
 * lifted.
 */
#include "game/merge/MergeAreaController.h"

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Camera.h"
#include "game/merge/HolderRaycast.h"
#include "game/merge/MergeGateController.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"

namespace game {

void MergeAreaController::InsantiateHolders() {
    collected_ = true;
    // Collecting can run twice, from an early FindEmptyMergeArea and again on the first frame;
    // without the clear the holders would be listed twice.
    holders.clear();
    for (engine::SceneObject* o : object().scene()->findWithTag("Holder")) {
        auto* holder = o->getComponent<HolderController>();
        if (!holder) {
            o->logError("MergeAreaController: an object tagged \"Holder\" has no HolderController");
            continue;
        }
        if (!o->getComponent<engine::Collider>())
            o->logError("MergeAreaController: the holder has no collider, so no finger can reach it");
        holders.emplace_back(holder);
    }
}

HolderController* MergeAreaController::FindEmptyMergeArea() {
    // A button may ask before this board's first frame: the holders are collected then.
    if (!collected_) InsantiateHolders();
    // The first match in list order wins; a handle whose holder is gone is skipped, and null means
    // no merge-area holder is free.
    for (auto& h : holders)
        if (h && h->GetHolderType() == HolderController::HolderType::mergeArea && h->IsHolderFree())
            return h.get();
    return nullptr;
}

void MergeAreaController::CreateNewGate() {
    if (HolderController* holder = FindEmptyMergeArea()) InstantiateGate(holder->object(), 0);
}

engine::SceneObject* MergeAreaController::InstantiateGate(engine::SceneObject& creationTarget, int gateType) {
    if (!objectPrefab) {
        object().logError("MergeAreaController: no objectPrefab to make a gate from");
        return nullptr;
    }
    return InstantiateGate(objectPrefab, creationTarget, gateType);
}

engine::SceneObject* MergeAreaController::InstantiateGate(const std::shared_ptr<engine::Template>& prefab,
                                                          engine::SceneObject& creationTarget, int gateType) {
    if (!prefab) {
        object().logError("MergeAreaController: no template to make a merge object from");
        return nullptr;
    }
    engine::SceneObject* o =
        prefab->instantiate(*object().scene(), creationTarget.position(), engine::Quat::identity());
    if (!o) return nullptr;
    // Starting from zero gives ChangeScale a difference to work on when the gate settles, so the
    // gate grows in; a template already at the holder's scale would skip that tween.
    o->setLocalScale({0, 0, 0});
    auto* gate = o->requireComponent<MergeGateController>();
    if (!gate) {
        o->destroy();
        return nullptr;
    }
    // The version is set before the holder is told of the gate, the order UpgradeGate keeps too.
    gate->ActivateGate(gateType);
    gate->GatePlaced(&creationTarget);
    return o;
}

void MergeAreaController::onLateUpdate() {
    engine::Input& in = input();
    // The play panel is asked for on a press alone: a drag already begun goes on and can still be
    // dropped if the panel closes meanwhile.
    if (in.pointerDown() && PanelManager::IsPanelActive<GamePlayPanel>()) {
        press();
        // A click quicker than a frame goes down and up in the same one: the lifted gate is
        // dropped at once, or no later frame would ever drop it.
        if (in.pointerUp() && !in.pointerHeld() && selectedObject) release();
    } else if (in.pointerHeld())
        hold();
    else if (in.pointerUp() && selectedObject)
        release();
}

void MergeAreaController::press() {
    engine::Camera* camera = engine::Camera::main(runtime());
    auto* world = engine::PhysicsWorld::of(*this);
    if (!camera || !world) return;
    engine::Ray ray = camera->screenPointToRay(input().pointerPosition());
    engine::SceneObject* hit = HolderRaycast::nearestPast<MergeGateController>(
        *world, ray.origin, ray.direction, MergeGateController::kRayDistance);
    if (!hit || !hit->compareTag("Holder")) return;
    auto* holder = hit->getComponent<HolderController>();
    if (!holder) return;
    // With null here nothing is dragged: hold returns at once and onLateUpdate skips release.
    selectedObject = holder->IsHolderSelectable();
    holderPressed(*holder);
}

void MergeAreaController::hold() {
    if (!selectedObject) return;
    engine::Camera* camera = engine::Camera::main(runtime());
    auto* gate = selectedObject->getComponent<MergeGateController>();
    if (!camera || !gate) return;
    const engine::Vec2 at = input().pointerPosition();
    engine::Ray ray = camera->screenPointToRay(at);
    // Besides returning what it found, MoveGate updates the gate's state, which GatePlaced reads
    // on the drop.
    engine::SceneObject* found = gate->MoveGate(at.x, at.y, ray.direction);
    detectedArea = found;
    tint(found, true);
    engine::SceneObject* previous = previousDetectedArea.get();
    // The old holder loses its tint once the finger is over another one or over none; while it
    // stays the same the tint is left on.
    if (previous && previous != found) tint(previous, false);
    previousDetectedArea = found;
}

void MergeAreaController::release() {
    // After a click within one frame hold has not run, so `detectedArea` is null and a gate still
    // in its `selected` state goes back to its last holder.
    if (auto* gate = selectedObject->getComponent<MergeGateController>())
        gate->GatePlaced(detectedArea.get());
    // A refused drop leaves the gate's origin holding it, and the holder under the finger would
    // keep its tint for good: it is taken off here.
    tint(previousDetectedArea.get(), false);
    selectedObject = nullptr;
    detectedArea = nullptr;
    previousDetectedArea = nullptr;
}

void MergeAreaController::tint(engine::SceneObject* holderObject, bool on) {
    if (!holderObject || !holderObject->compareTag("Holder")) return;
    auto* holder = holderObject->getComponent<HolderController>();
    if (!holder || holder->GetHolderType() != HolderController::HolderType::inGame) return;
    if (on)
        holder->ChangeMaterial();
    else
        holder->ResetMaterial();
}

void MergeAreaController::reflect(engine::TypeBuilder<MergeAreaController>& t) {
    t.field("holders", &MergeAreaController::holders)
        .field("objectPrefab", &MergeAreaController::objectPrefab)
        .field("selectedObject", &MergeAreaController::selectedObject)
        .field("detectedArea", &MergeAreaController::detectedArea)
        .field("previousDetectedArea", &MergeAreaController::previousDetectedArea);
}

}  // namespace game
