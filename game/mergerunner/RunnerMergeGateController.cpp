/*
 * Decides what sets a runner object apart from the base merge gate: when it may merge, what an
 * in-game holder does with it, and how its version is shown. Over an in-game holder it only
 * compares levels; a drop there equips it and sends it back to the holder it was lifted from.
 * Equipping, merging on a base holder and resetting all go through saveEquippedLevel, which writes
 * the level and tells the skins. Versions count from 0, while saved levels count from 1.
 */
#include "game/mergerunner/RunnerMergeGateController.h"

#include "engine/core/Runtime.h"
#include "engine/presentation/SceneText.h"
#include "game/core/Data.h"
#include "game/core/Zorvik.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"

namespace game {

namespace {

using ZorvikSDK::Zorvik;

RunnerHolderController* runnerHolderOf(engine::SceneObject* o) {
    return o ? o->getComponent<RunnerHolderController>() : nullptr;
}

}  // namespace

void RunnerMergeGateController::onFirstFrame() {
    currentState = CurrentStates::notSelected;
}

void RunnerMergeGateController::liftFeedback() {
    Zorvik::VibrateSoft();
}

// Felt as the drop lands: three pulses where it is refused, a hard one where it merges.
void RunnerMergeGateController::dropFeedback(CurrentStates state) {
    if (state == CurrentStates::onNotAvailableSpot) Zorvik::VibrateThreeTimes();
    if (state == CurrentStates::onMergeSpot) Zorvik::VibrateHard();
}

const MergeGateController::Names& RunnerMergeGateController::names() const {
    // Static, so the returned reference stays valid after the call and is shared by all objects of
    // this class.
    static const Names kNames{"RunnerMergeGateController", "object", "RunnerHolderController"};
    return kNames;
}

HolderController* RunnerMergeGateController::boardHolder(engine::SceneObject* o) const {
    return runnerHolderOf(o);
}

bool RunnerMergeGateController::isFirstType() const {
    // Goes by the scene object's tag, while equippedKey goes by the objectType field. The two must
    // agree on a template, or the base holder of one type would be paired with the saved level of
    // the other.
    return object().compareTag(Data::ObjectType1);
}

const char* RunnerMergeGateController::equippedKey() const {
    return objectType == ObjectTypes::ObjectType1 ? Data::IngameWeapon : Data::IngameMetal;
}

bool RunnerMergeGateController::RaisesEquippedLevel() const {
    // Compares levels, hence the + 1. With level 3 saved, version 3 (level 4) raises it, while
    // version 2 (level 3) only equals it and does not. With nothing saved the level reads as 0, so
    // even version 0 raises it.
    return Data::GetInt(equippedKey(), 0) < GetAvailableVersion() + 1;
}

engine::Color RunnerMergeGateController::GetColors() const {
    return RaisesEquippedLevel() ? engine::Color{0, 1, 0, 0.7f} : engine::Color{1, 0, 0, 0.7f};
}

bool RunnerMergeGateController::canMergeWith(const MergeGateController& occupant) const {
    auto* other = dynamic_cast<const RunnerMergeGateController*>(&occupant);
    // The type is checked before the base rule, so two objects of equal version but different type
    // stay apart.
    return other && other->objectType == objectType && MergeGateController::canMergeWith(occupant);
}

bool RunnerMergeGateController::showOwnVerdict(const HolderController& holder) {
    // False hands the decision back for holders of other kinds; true means the verdict has been
    // shown here.
    if (holder.GetHolderType() != HolderController::HolderType::inGame) return false;
    showSpot(RaisesEquippedLevel() ? CurrentStates::onAvailableSpot : CurrentStates::onNotAvailableSpot);
    return true;
}

bool RunnerMergeGateController::placeOwnWay(engine::SceneObject* detectedArea) {
    RunnerHolderController* target = runnerHolderOf(detectedArea);
    // Only an in-game holder is handled here. The verdict shown while dragging is not consulted,
    // so an object of a lower level is equipped too and its own level is saved.
    if (!target || target->GetHolderType() != HolderController::HolderType::inGame) return false;
    equip();
    return true;
}

// The object does not stay on the in-game holder: it goes back to the holder it was lifted from,
// which becomes its type's base holder.
void RunnerMergeGateController::equip() {
    RunnerHolderController* holder = runnerHolderOf(lastHolder.get());
    if (!holder) {
        object().logError("RunnerMergeGateController: the equipped object has no holder to go back to");
        return;
    }
    // The object takes its old holder back before lastHolder is cleared. The local pointer taken
    // above keeps serving the steps that follow.
    currentHolder = lastHolder;
    lastHolder = nullptr;
    holder->SetCurrentObject(&object());
    if (auto* manager = RunnerMergeGameManager::Instance()) {
        engine::SceneObject* previous = manager->baseHolderOf(isFirstType());
        // The former base is cleared before the new one is set. When an object is equipped again
        // from the same holder, both calls hit that holder, and this order leaves its flag on.
        if (auto* old = runnerHolderOf(previous)) old->SetBaseHolder(false);
    }
    holder->SetBaseHolder(true);
    object().setParent(&holder->object(), true);
    ChangeScale(holder->GetObjectScale());
    tweenOnto(*holder, 0, true);
    saveEquippedLevel(GetAvailableVersion() + 1);
    Zorvik::VibrateHard();
}

void RunnerMergeGateController::upgradedOn(HolderController& holder) {
    auto* runnerHolder = dynamic_cast<RunnerHolderController*>(&holder);
    // Only a merge on a base holder touches the saved level, since the object there is the
    // equipped one.
    if (runnerHolder && runnerHolder->GetBaseHolder()) saveEquippedLevel(GetAvailableVersion() + 1);
}

void RunnerMergeGateController::ActivateGate(int _availableVersion) {
    const std::size_t count = object().childCount();
    // The last child carries the label and is no version, so the version's index must lie below
    // count - 1. With seven children version 5 passes (6 < 7); with six it is refused, as child 5
    // would be the label. A refused call changes nothing.
    if (_availableVersion < 0 || _availableVersion > kLastVersion ||
        static_cast<std::size_t>(_availableVersion) + 1 >= count) {
        object().logError("RunnerMergeGateController: version " + std::to_string(_availableVersion) +
                          " has no child among the object's " + std::to_string(count) +
                          " (one per version, then the label)");
        return;
    }
    // The base class is named because this class declares its own enum called AvailableVersions,
    // which would otherwise be found first.
    availableVersion = static_cast<MergeGateController::AvailableVersions>(_availableVersion);
    // Stops before the last child, so the label stays active whichever version is shown.
    for (std::size_t i = 0; i + 1 < count; ++i) object().child(i)->setActive(false);
    object().child(static_cast<std::size_t>(_availableVersion))->setActive(true);
    engine::SceneObject* labelHolder = object().child(count - 1);
    engine::SceneObject* label = labelHolder->childCount() > 0 ? labelHolder->child(0) : nullptr;
    auto* text = label ? label->getComponent<engine::SceneText>() : nullptr;
    if (!text) {
        object().logError("RunnerMergeGateController: the last child's first child has no SceneText label");
        return;
    }
    text->setText(std::to_string(_availableVersion + 1));
}

void RunnerMergeGateController::ResetSkinFunc() {
    saveEquippedLevel(1);
}

void RunnerMergeGateController::saveEquippedLevel(int level) {
    // The level is written and saved before the event is raised, so a listener that reads it back
    // finds the new value.
    Data::SetInt(equippedKey(), level);
    Data::Save();
    ResetSkin.raise(objectType);
}

void RunnerMergeGateController::reflect(engine::TypeBuilder<RunnerMergeGateController>& t) {
    t.field("objectType", &RunnerMergeGateController::objectType);
}

}  // namespace game
