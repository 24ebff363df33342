#include "game/mergerunner/RunnerMergeGateController.h"

#include "engine/core/Runtime.h"
#include "engine/presentation/SceneText.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/Zorvik.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"

namespace game {

namespace {

using ZorvikSDK::Zorvik;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

RunnerHolderController* holderOf(engine::SceneObject* o) {
    return o ? o->getComponent<RunnerHolderController>() : nullptr;
}

}  // namespace

void RunnerMergeGateController::onFirstFrame() {
    currentState = CurrentStates::notSelected;
}

void RunnerMergeGateController::GateSelected() {
    object().setParent(nullptr, true);
    lastHolder = currentHolder;
    currentHolder = nullptr;
    ChangeScale(1.2f);
    currentState = CurrentStates::selected;
    Zorvik::VibrateSoft();
}

bool RunnerMergeGateController::isFirstType() const {
    return object().compareTag(Data::ObjectType1);
}

const char* RunnerMergeGateController::equippedKey() const {
    return objectType == ObjectTypes::ObjectType1 ? Data::IngameWeapon : Data::IngameMetal;
}

bool RunnerMergeGateController::RaisesEquippedLevel() const {
    return Data::GetInt(equippedKey(), 0) < GetAvailableVersion() + 1;
}

engine::Color RunnerMergeGateController::GetColors() const {
    return RaisesEquippedLevel() ? engine::Color{0, 1, 0, 0.7f} : engine::Color{1, 0, 0, 0.7f};
}

void RunnerMergeGateController::refuse(bool available) {
    currentState = available ? CurrentStates::onAvailableSpot : CurrentStates::onNotAvailableSpot;
    ChangeColor(available ? kGreen : kRed);
}

void RunnerMergeGateController::ChangeMaterial(engine::SceneObject* detectedArea) {
    if (!detectedArea) {
        currentState = CurrentStates::selected;
        ResetMaterial();
        return;
    }
    if (!detectedArea->compareTag("Holder")) return;
    RunnerHolderController* holder = holderOf(detectedArea);
    if (!holder) {
        detectedArea->logError("RunnerMergeGateController: the holder has no RunnerHolderController");
        return;
    }
    if (holder->GetHolderType() == HolderController::HolderType::inGame) return refuse(RaisesEquippedLevel());
    if (holder->IsOccupied()) {
        auto* occupant = holder->GetCurrentObject()->getComponent<RunnerMergeGateController>();
        bool same = occupant && occupant->GetAvailableVersion() == GetAvailableVersion() &&
                    occupant->objectType == objectType && GetAvailableVersion() != kLastVersion;
        if (!same) return refuse(false);
        currentState = CurrentStates::onMergeSpot;
        ChangeColor(kGreen);
        return;
    }
    // An object still merging on it: a drop there would put two objects on one holder.
    refuse(detectedArea->childCount() == 0);
}

void RunnerMergeGateController::GatePlaced(engine::SceneObject* detectedArea) {
    ResetMaterial();
    engine::SceneObject* origin = lastHolder.get();
    RunnerHolderController* target = holderOf(detectedArea);
    switch (currentState) {
        case CurrentStates::notSelected:
            if (detectedArea)
                settleOn(*detectedArea);
            else
                object().logError("RunnerMergeGateController: a new object was given no holder to settle on");
            break;
        case CurrentStates::selected:
            if (origin && origin->compareTag("Holder")) settleOn(*origin);
            break;
        case CurrentStates::onAvailableSpot:
            if (target && target->GetHolderType() == HolderController::HolderType::inGame)
                equip();
            else if (detectedArea)
                moveTo(*detectedArea);
            else if (origin)
                settleOn(*origin);
            break;
        case CurrentStates::onNotAvailableSpot:
            if (origin) settleOn(*origin);
            Zorvik::VibrateThreeTimes();
            break;
        case CurrentStates::onMergeSpot:
            if (detectedArea)
                mergeInto(*detectedArea);
            else if (origin)
                settleOn(*origin);
            Zorvik::VibrateHard();
            break;
    }
}

// The object does not stay on the in-game holder: it goes back to the holder it was lifted from,
// which becomes its type's base holder.
void RunnerMergeGateController::equip() {
    RunnerHolderController* holder = holderOf(lastHolder.get());
    if (!holder) {
        object().logError("RunnerMergeGateController: the equipped object has no holder to go back to");
        return;
    }
    currentHolder = lastHolder;
    lastHolder = nullptr;
    holder->SetCurrentObject(&object());
    if (auto* manager = RunnerMergeGameManager::Instance()) {
        engine::SceneObject* previous = manager->baseHolderOf(isFirstType());
        if (auto* old = holderOf(previous)) old->SetBaseHolder(false);
    }
    holder->SetBaseHolder(true);
    object().setParent(&holder->object(), true);
    ChangeScale(holder->GetObjectScale());
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.rotate(object(), {0, 90, 0}, 0, engine::Space::Local).setEase(engine::Ease::Linear);
    engine::Handle<RunnerMergeGateController> self(this);
    tweens.move(object(), holder->GetLocalPositionForObject(), 0, engine::Space::Local)
        .setEase(engine::Ease::Linear)
        .onComplete([self] {
            if (!self) return;
            self->isSelectable = true;
            OnGateObjectPlaced.raise();
        });
    Data::SetInt(equippedKey(), GetAvailableVersion() + 1);
    Data::Save();
    ResetSkin.raise(objectType);
    Zorvik::VibrateHard();
}

void RunnerMergeGateController::UpgradeGate() {
    RunnerHolderController* holder = holderOf(currentHolder.get());
    if (!holder) {
        object().logError("RunnerMergeGateController: the merged object has no holder to stay on");
        return;
    }
    object().setParent(currentHolder.get(), true);
    ActivateGate(GetAvailableVersion() + 1);
    holder->SetCurrentObject(&object());
    if (holder->GetBaseHolder()) {
        Data::SetInt(equippedKey(), GetAvailableVersion() + 1);
        Data::Save();
        ResetSkin.raise(objectType);
    }
    PunchEffect();
    isSelectable = true;
}

void RunnerMergeGateController::ActivateGate(int _availableVersion) {
    const std::size_t count = object().childCount();
    if (_availableVersion < 0 || _availableVersion > kLastVersion ||
        static_cast<std::size_t>(_availableVersion) + 1 >= count) {
        object().logError("RunnerMergeGateController: version " + std::to_string(_availableVersion) +
                          " has no child among the object's " + std::to_string(count) +
                          " (one per version, then the label)");
        return;
    }
    availableVersion = static_cast<MergeGateController::AvailableVersions>(_availableVersion);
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
    Data::SetInt(equippedKey(), 1);
    Data::Save();
    ResetSkin.raise(objectType);
}

void RunnerMergeGateController::reflect(engine::TypeBuilder<RunnerMergeGateController>& t) {
    t.field("objectType", &RunnerMergeGateController::objectType);
}

}  // namespace game
