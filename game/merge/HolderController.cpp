/*
 * Moves a gate between two handles: lifting it shifts it from currentGate to tempRemovedGate, and
 * SetCurrentObject clears the latter when a gate is set or the slot is emptied. While either
 * handle is set, the holder does not count as available. An in-game holder also hides its mesh
 * under a placed gate and shows it again when the gate is lifted. isDetected pairs each tint with
 * one reset.
 */
#include "game/merge/HolderController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Renderer.h"
#include "game/merge/MergeGateController.h"

namespace game {

namespace {

constexpr const char* kBaseMap = "_BaseMap";
constexpr float kTintAlpha = 130.0f / 255.0f;

}  // namespace

// Keeps the texture that ChangeMaterial will replace, so that ResetMaterial can put it back.
void HolderController::onFirstFrame() {
    if (holderType != HolderType::inGame) return;
    if (auto* m = mesh()) texture = m->material().texture(kBaseMap);
}

engine::MeshRenderer* HolderController::mesh() const {
    auto* m = object().getComponent<engine::MeshRenderer>();
    if (!m) object().logError("HolderController: the holder has no MeshRenderer to tint or hide");
    return m;
}

void HolderController::showMesh(bool on) const {
    if (auto* m = mesh()) m->setEnabled(on);
}

// A second child under the holder makes this false even with currentGate set, so
// IsHolderSelectable then lifts nothing.
bool HolderController::IsOccupied() const {
    return currentGate && object().childCount() == 1;
}

engine::SceneObject* HolderController::IsHolderSelectable() {
    if (!IsOccupied()) return nullptr;
    auto* gate = currentGate->getComponent<MergeGateController>();
    if (!gate) {
        currentGate->logError("HolderController: the gate on this holder has no MergeGateController");
        return nullptr;
    }
    // Asked before HolderSelected, so a refusal leaves both handles untouched.
    if (!gate->IsSelectable()) return nullptr;
    HolderSelected();
    return tempRemovedGate.get();
}

// On a holder with no current gate, the check keeps the gate already lifted from being overwritten
// with null.
void HolderController::HolderSelected() {
    if (currentGate) tempRemovedGate = currentGate;
    currentGate = nullptr;
    if (holderType == HolderType::inGame) {
        ResetMaterial();
        showMesh(true);
    }
}

// Null empties the slot and drops the lifted gate, but leaves the mesh and tint as they are.
void HolderController::SetCurrentObject(engine::SceneObject* _currentObject) {
    tempRemovedGate = nullptr;
    currentGate = _currentObject;
    if (holderType == HolderType::inGame && _currentObject) {
        ResetMaterial();
        showMesh(false);
    }
}

// The first call fixes the colour until ResetMaterial runs: red with a gate on the holder, green
// without. Only currentGate counts, so a holder whose own gate is being dragged turns green.
void HolderController::ChangeMaterial() {
    if (isDetected) return;
    auto* m = mesh();
    if (!m) return;
    engine::Material& mat = m->material();
    mat.setTexture(kBaseMap, "");
    mat.color = currentGate ? engine::Color{1, 0, 0, kTintAlpha} : engine::Color{0, 1, 0, kTintAlpha};
    isDetected = true;
}

// Does nothing unless a tint is on, so the saved texture and the grey are applied only after a
// ChangeMaterial.
void HolderController::ResetMaterial() {
    if (!isDetected) return;
    isDetected = false;
    auto* m = mesh();
    if (!m) return;
    engine::Material& mat = m->material();
    mat.setTexture(kBaseMap, texture);
    constexpr float kGrey = 65.0f / 255.0f;
    mat.color = {kGrey, kGrey, kGrey, kTintAlpha};
}

void HolderController::reflect(engine::TypeBuilder<HolderController>& t) {
    t.field("holderType", &HolderController::holderType)
        .field("currentGate", &HolderController::currentGate)
        .field("tempRemovedGate", &HolderController::tempRemovedGate)
        .field("localPosition", &HolderController::localPosition)
        .field("gateScale", &HolderController::gateScale)
        .field("texture", &HolderController::texture)
        .field("isDetected", &HolderController::isDetected);
}

}  // namespace game
