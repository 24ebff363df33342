/*
 * Keeps a gate's amount, label and model in step, and takes the gate out of play once it is used.
 * Changes to the amount pass through AssignGateText, which also picks the model by sign.
 * DeactivateGate closes the gate and, in a pair, passes the call on through the DoubleGateManager.
 */
#include "game/runner/GateController.h"

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/SceneText.h"
#include "engine/services/Authoring.h"
#include "game/core/Data.h"
#include "game/core/Zorvik.h"
#include "game/runner/DoubleGateManager.h"
#include "game/runner/RunnerRules.h"

namespace game {

void GateController::reflect(engine::TypeBuilder<GateController>& t) {
    t.field("editOnEditor", &GateController::editOnEditor)
        .field("currentGateBuffType", &GateController::currentGateBuffType)
        .field("BuffAmount", &GateController::BuffAmount)
        .field("shouldIncreaseAmountPerLevel", &GateController::shouldIncreaseAmountPerLevel)
        .field("numOfIncreasePerLevel", &GateController::numOfIncreasePerLevel)
        .field("increasePerLevelMultiplier", &GateController::increasePerLevelMultiplier)
        .field("GateText", &GateController::GateText)
        .field("gateAmountTimer", &GateController::gateAmountTimer)
        .field("PositiveModel", &GateController::PositiveModel)
        .field("NegativeModel", &GateController::NegativeModel)
        .field("GateParticle", &GateController::GateParticle)
        .field("isDoubleGate", &GateController::isDoubleGate)
        .field("doubleGateManager", &GateController::doubleGateManager)
        .field("isDeactivated", &GateController::isDeactivated);
}

void GateController::onCreate() {
    // A parent with a DoubleGateManager makes this gate one of a pair, whatever the stored
    // isDoubleGate says.
    if (auto* parent = object().parent())
        if (auto* manager = parent->getComponent<DoubleGateManager>()) {
            doubleGateManager = manager;
            isDoubleGate = true;
        }
    // Growth comes before the label is set, so the first text already shows the grown amount.
    if (shouldIncreaseAmountPerLevel)
        IncreaseGateAmountPerLevel(numOfIncreasePerLevel, increasePerLevelMultiplier);
    AssignGateText();
}

void GateController::onUpdate() {
    // Refreshes the label while authoring, so edits to the amount or kind show at once.
    if (engine::Authoring::isAuthoring() && editOnEditor) AssignGateText();
}

void GateController::IncreaseGateAmountPerLevel(int level, float multiplier) {
    if (!shouldIncreaseAmountPerLevel) return;
    BuffAmount = RunnerRules::grownGateAmount(BuffAmount, Data::GetInt(Data::Level, 0), level, multiplier);
}

std::string GateController::ParseGateBuffName(const std::string& curGateName) {
    return RunnerRules::gateBuffName(curGateName);
}

void GateController::AssignGateText() {
    if (GateText)
        GateText->setText(RunnerRules::gateLabel(BuffAmount, currentGateBuffType));
    else
        object().logError("GateController: no GateText label to show the amount on");
    AssignGateModel();
}

void GateController::AssignGateModel() {
    // Zero counts as positive: a gate at -3 that gains 3 switches to the positive model.
    bool positive = BuffAmount >= 0;
    if (NegativeModel) NegativeModel->setActive(!positive);
    if (PositiveModel) PositiveModel->setActive(positive);
}

void GateController::BuffGateAmount(float amount) {
    BuffAmount += amount;
    AssignGateText();
}

// Meant for repeated calls: time is added only by calls that do not pay out. With a cooldown of
// 0.5 and frames of 0.25 s, the first two calls bring the timer to 0.5 and the third adds the
// amount and resets it.
void GateController::BuffGateAmount(float cooldown, float amount) {
    if (cooldown <= gateAmountTimer) {
        BuffAmount += amount;
        AssignGateText();
        gateAmountTimer = 0;
    } else {
        gateAmountTimer += time().deltaTime();
    }
}

void GateController::DeactivateGate(bool shouldShowEffects) {
    if (isDeactivated) return;
    // Must be set before the manager is called. Gate A closes B through the manager, B's own call
    // leads back to A, and A returns at the check above; without the flag the two would call each
    // other without end.
    isDeactivated = true;
    // The collider goes off at once, while the gate is still shrinking for 0.4 s.
    if (auto* collider = object().getComponent<engine::Collider>()) collider->setEnabled(false);
    ZorvikSDK::Zorvik::ObjectScaleToZero(object(), 0.4f, false, false);
    if (shouldShowEffects) ShowEffect();
    if (isDoubleGate && doubleGateManager) doubleGateManager->DeactivateGates(object());
}

void GateController::ShowEffect() {
    if (GateParticle && object().scene()) {
        // The burst appears one unit above the gate and four further along world z, with the
        // template's own rotation.
        engine::Vec3 at = object().position() + engine::Vec3{0, 1, 0} + engine::Vec3{0, 0, 4};
        const engine::SceneObject* proto = GateParticle->prototype();
        engine::Quat rotation = proto ? proto->localRotation() : engine::Quat::identity();
        GateParticle->instantiate(*object().scene(), at, rotation);
    } else {
        object().logError("GateController: no GateParticle template for the burst");
    }
    ZorvikSDK::Zorvik::VibrateMedium();
}

}  // namespace game
