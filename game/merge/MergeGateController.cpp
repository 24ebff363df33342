/*
 * Carries a gate through its life on the board: lifted, dragged, judged against the holder below,
 * then settled, moved or merged. `currentState` links the steps: GateSelected sets it,
 * ChangeMaterial rewrites it on the drag's frames, and GatePlaced picks the outcome from the last
 * value. `lastHolder` is the way home during a drag, while `currentHolder` is set when the gate is
 * placed. Placing and merging finish in tween callbacks, which go through handles because a gate
 * can be destroyed before its tween ends.
 */
#include "game/merge/MergeGateController.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/MaterialFields.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/AudioEvent.h"
#include "game/merge/HolderController.h"
#include "game/merge/HolderRaycast.h"
#include "game/merge/MergeGateGameController.h"

namespace game {

namespace {

constexpr float kMoveSeconds = 0.1f;
constexpr float kLiftScale = 1.2f;
// Depth handed to screenToWorldPoint, so a dragged gate stays 15 units in front of the camera
// wherever the finger goes.
constexpr float kDragDepth = 15;
constexpr float kOutlineWidth = 7;
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Vec3 kSettledTurn{0, 90, 0};

// Compares by squared distance over all four channels: a single channel off by 0.001 gives
// 0.000001, well above the limit, and counts as another colour.
bool sameColor(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

HolderController* holderOf(engine::SceneObject* o) {
    return o ? o->getComponent<HolderController>() : nullptr;
}

}  // namespace

float MergeGateController::dragDepth() const {
    return kDragDepth;
}

void MergeGateController::onFirstFrame() {
    currentState = CurrentStates::notSelected;
    outline = object().getComponentInChildren<engine::Outline>(true);
}

engine::Outline* MergeGateController::gateOutline() {
    if (!outline) outline = object().getComponentInChildren<engine::Outline>(true);
    return outline.get();
}

// Asking is also lifting: a true answer means the gate has already left its holder, so this must
// not be called as a mere query.
bool MergeGateController::IsSelectable() {
    if (!isSelectable) return false;
    GateSelected();
    return true;
}

void MergeGateController::GateSelected() {
    // With no parent the gate's local scale is its world scale, so the lift scale below means the
    // same size whichever holder it came from.
    object().setParent(nullptr, true);
    // Saved before `currentHolder` is cleared, or a refused drop would have nowhere to return to.
    lastHolder = currentHolder;
    currentHolder = nullptr;
    ChangeScale(kLiftScale);
    currentState = CurrentStates::selected;
    liftFeedback();
}

void MergeGateController::liftFeedback() {
    playSound(true);
}

// The base sound is the same for each outcome, so the state is ignored here; an override can tell
// them apart.
void MergeGateController::dropFeedback(CurrentStates) {
    playSound(false);
}

const MergeGateController::Names& MergeGateController::names() const {
    static const Names kNames{"MergeGateController", "gate", "HolderController"};
    return kNames;
}

// ChangeMaterial and UpgradeGate look holders up through here, while settling, moving, merging and
// the punch call holderOf directly, so an override affects only the first two.
HolderController* MergeGateController::boardHolder(engine::SceneObject* o) const {
    return holderOf(o);
}

void MergeGateController::playSound(bool select) {
    auto* mode = MergeGateGameController::instance.get();
    // Without the mode controller, the sound or the game controller the gate stays silent; no
    // error is logged.
    if (!mode) return;
    const auto& sound = select ? mode->gateSelectSound : mode->gateDropSound;
    auto* gc = GameController::Instance();
    if (sound && gc) sound->Play(gc->audioSource.get(), this);
}

engine::SceneObject* MergeGateController::MoveGate(float xPos, float yPos, engine::Vec3 rayDirection) {
    engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) {
        object().logError("MergeGateController: no main camera to drag the gate under");
        return nullptr;
    }
    // The gate is moved first because ThrowRay starts its rays at the gate's position, not at the
    // camera.
    object().setPosition(camera->screenToWorldPoint({xPos, yPos, dragDepth()}));
    return ThrowRay(rayDirection);
}

engine::SceneObject* MergeGateController::ThrowRay(engine::Vec3 rayDirection) {
    auto* world = engine::PhysicsWorld::of(*this);
    if (!world) return nullptr;
    engine::SceneObject* result = HolderRaycast::mostHitHolder<MergeGateController>(
        *world, object().position(), rayDirection, kRayDistance);
    // Called on null as well, so that leaving a holder takes the outline off and puts the state
    // back to `selected`.
    ChangeMaterial(result);
    return result;
}

void MergeGateController::ChangeMaterial(engine::SceneObject* detectedArea) {
    if (!detectedArea) {
        currentState = CurrentStates::selected;
        ResetMaterial();
        return;
    }
    if (!detectedArea->compareTag("Holder")) return;
    HolderController* holder = boardHolder(detectedArea);
    if (!holder) {
        detectedArea->logError(std::string(names().controller) + ": the holder has no " + names().holder);
        return;
    }
    if (showOwnVerdict(*holder)) return;
    if (holder->IsOccupied()) {
        auto* occupant = holder->GetCurrentObject()->getComponent<MergeGateController>();
        // An occupant without a MergeGateController cannot be merged with, so it is refused like a
        // gate of another version.
        showSpot(occupant && canMergeWith(*occupant) ? CurrentStates::onMergeSpot
                                                     : CurrentStates::onNotAvailableSpot);
        return;
    }
    // A piece still merging on it (or any other object under it): a drop there would put two
    // pieces on one holder.
    showSpot(detectedArea->childCount() != 0 ? CurrentStates::onNotAvailableSpot
                                             : CurrentStates::onAvailableSpot);
}

// Version 2 on version 2 passes and becomes 3. Version 5 on 5 fails the second test, since
// UpgradeGate would then ask for 6, past the six entries the arrays hold.
bool MergeGateController::canMergeWith(const MergeGateController& occupant) const {
    return occupant.GetAvailableVersion() == GetAvailableVersion() && GetAvailableVersion() != kNamedVersions;
}

void MergeGateController::showSpot(CurrentStates state) {
    currentState = state;
    ChangeColor(state == CurrentStates::onNotAvailableSpot ? kRed : kGreen);
}

// Runs on the frames of a drag but writes the outline only when the colour changes; the two flags
// remember which one is showing. They are set even without an Outline, so the error is logged once
// per change and not once per frame. Colours other than the two constants are ignored.
void MergeGateController::ChangeColor(engine::Color color) {
    engine::Outline* o = gateOutline();
    bool red = sameColor(color, kRed), green = sameColor(color, kGreen);
    if ((red && changedRed) || (green && changedGreen) || (!red && !green)) return;
    if (o) {
        o->width = kOutlineWidth;
        o->color = color;
    } else {
        object().logError("MergeGateController: the gate has no Outline to show");
    }
    changedRed = red;
    changedGreen = green;
}

// The flags must be cleared along with the width, or ChangeColor would take the same colour as
// still showing and leave the next outline hidden.
void MergeGateController::ResetMaterial() {
    if (!changedGreen && !changedRed) return;
    if (engine::Outline* o = gateOutline()) o->width = 0;
    changedGreen = changedRed = false;
}

// Acts on the verdict of the last drag frame and does not judge the spot again. The state is left
// as it was; the next lift sets it anew.
void MergeGateController::GatePlaced(engine::SceneObject* detectedArea) {
    ResetMaterial();
    dropFeedback(currentState);
    engine::SceneObject* origin = lastHolder.get();
    switch (currentState) {
        // A gate that was never lifted, as InstantiateGate hands it over: it has no origin, so the
        // given holder is its one possible place.
        case CurrentStates::notSelected:
            if (detectedArea)
                settleOn(*detectedArea);
            else
                object().logError(std::string(names().controller) + ": a new " + names().piece +
                                  " was given no holder to settle on");
            break;
        // Dropped over no holder, or before a drag frame ran: back to the origin.
        case CurrentStates::selected:
            if (origin && origin->compareTag("Holder")) settleOn(*origin);
            break;
        case CurrentStates::onAvailableSpot:
            if (placeOwnWay(detectedArea)) break;
            // The spot was free when judged, but its handle can be null by now; the gate then
            // returns to its origin.
            if (detectedArea)
                moveTo(*detectedArea);
            else if (origin)
                settleOn(*origin);
            break;
        case CurrentStates::onNotAvailableSpot:
            if (origin) settleOn(*origin);
            break;
        case CurrentStates::onMergeSpot:
            if (detectedArea)
                mergeInto(*detectedArea);
            else if (origin)
                settleOn(*origin);
            break;
    }
}

void MergeGateController::settleOn(engine::SceneObject& holderObject) {
    HolderController* holder = holderOf(&holderObject);
    if (!holder) {
        holderObject.logError(
            "MergeGateController: cannot settle a gate on an object without HolderController");
        return;
    }
    placeOn(*holder, true);
}

// Unlike settleOn, this empties the origin and keeps the gate's turn.
void MergeGateController::moveTo(engine::SceneObject& holderObject) {
    HolderController* holder = holderOf(&holderObject);
    if (!holder) {
        holderObject.logError(
            "MergeGateController: cannot move a gate onto an object without HolderController");
        return;
    }
    // The origin is emptied before the new holder is told: were both the same holder, the other
    // order would wipe out the gate just placed. It also has to come before placeOn, which clears
    // `lastHolder`.
    if (HolderController* origin = holderOf(lastHolder.get())) origin->SetCurrentObject(nullptr);
    placeOn(*holder, false);
}

void MergeGateController::placeOn(HolderController& holder, bool turn) {
    currentHolder = &holder.object();
    lastHolder = nullptr;
    holder.SetCurrentObject(&object());
    // Keeping the world pose lets the move tween start where the finger let go.
    object().setParent(&holder.object(), true);
    // Scaled after parenting, because the holder's object scale is a local one and counts under
    // that holder.
    ChangeScale(holder.GetObjectScale());
    tweenOnto(holder, kMoveSeconds, turn);
}

void MergeGateController::tweenOnto(const HolderController& holder, float seconds, bool turn) {
    auto& tweens = engine::TweenSystem::of(runtime());
    if (turn)
        tweens.rotate(object(), kSettledTurn, seconds, engine::Space::Local).setEase(engine::Ease::Linear);
    // The callback holds a handle, not `this`: a gate destroyed on its way neither becomes
    // selectable nor raises the event.
    engine::Handle<MergeGateController> self(this);
    engine::Event<>* placed = &placedEvent();
    tweens.move(object(), holder.GetLocalPositionForObject(), seconds, engine::Space::Local)
        .setEase(engine::Ease::Linear)
        .onComplete([self, placed] {
            if (!self) return;
            // Set before the event, so that listeners already find a gate that can be lifted. A
            // new gate cannot be lifted until this first arrival.
            self->isSelectable = true;
            placed->raise();
        });
}

// The dragged gate flies onto the target and is destroyed; the target stays on its holder and
// takes the next version. Until the tween ends neither gate is registered on a holder, and
// UpgradeGate then registers the survivor.
void MergeGateController::mergeInto(engine::SceneObject& holderObject) {
    HolderController* holder = holderOf(&holderObject);
    auto* target = holder && holder->GetCurrentObject()
                       ? holder->GetCurrentObject()->getComponent<MergeGateController>()
                       : nullptr;
    if (!target) {
        holderObject.logError("MergeGateController: no gate to merge with on this holder");
        if (lastHolder) settleOn(*lastHolder);
        return;
    }
    // Keeps the target from being lifted while the other gate flies to it; UpgradeGate allows it
    // again.
    target->isSelectable = false;
    if (HolderController* origin = holderOf(lastHolder.get())) origin->SetCurrentObject(nullptr);
    // The target is still a child of the holder, so ChangeMaterial refuses a drop here by the
    // child count until the merge is done.
    holder->SetCurrentObject(nullptr);
    currentHolder = nullptr;
    lastHolder = nullptr;
    // The dragged gate has no parent, so it takes the target's world scale: a target of local
    // scale 100 under a holder of 0.01 shows at 1, and this gate goes to 1.
    ChangeScale(target->object().lossyScale().x);
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.rotate(object(), kSettledTurn, kMoveSeconds, engine::Space::Local).setEase(engine::Ease::Linear);
    engine::Handle<MergeGateController> self(this), into(target);
    // Fetched now, because the event is raised after this gate has been told to destroy itself and
    // placedEvent needs a live gate.
    engine::Event<>* placed = &placedEvent();
    tweens.move(object(), target->object().position(), kMoveSeconds)
        .setEase(engine::Ease::Linear)
        .onComplete([self, into, placed] {
            // The upgrade and the count come before the event, so listeners see the merged result.
            if (into) into->UpgradeGate();
            if (self) self->DestroyGate();
            if (auto* mode = MergeGateGameController::instance.get()) ++mode->gatesMerged;
            placed->raise();
        });
}

// Runs on the surviving gate, whose `currentHolder` mergeInto leaves in place; that is how it
// finds its holder again although the holder has let go of it.
void MergeGateController::UpgradeGate() {
    HolderController* holder = boardHolder(currentHolder.get());
    if (!holder) {
        object().logError(std::string(names().controller) + ": the merged " + names().piece +
                          " has no holder to stay on");
        return;
    }
    object().setParent(currentHolder.get(), true);
    ActivateGate(GetAvailableVersion() + 1);
    // Told after the new version shows, so a holder that keeps its piece's version keeps the new one.
    holder->SetCurrentObject(&object());
    upgradedOn(*holder);
    PunchEffect();
    isSelectable = true;
}

// Jumps to nine tenths of the target and grows the rest, whatever the size was before: a lift
// starts at 1.08 and reaches 1.2 in a tenth of a second. A running scale tween is killed first, or
// two would write the same scale.
void MergeGateController::ChangeScale(float target) {
    const engine::Vec3 end{target, target, target};
    if (object().localScale() == end) return;
    scaleUpTween.kill();
    scaleUpTween = {};
    object().setLocalScale(end * 0.9f);
    engine::Handle<MergeGateController> self(this);
    scaleUpTween = engine::TweenSystem::of(runtime())
                       .scale(object(), end, kMoveSeconds)
                       .setEase(engine::Ease::Linear)
                       .onComplete([self] {
                           if (self) self->scaleUpTween = {};
                       });
}

void MergeGateController::PunchEffect() {
    scaleUpTween.kill();
    scaleUpTween = {};
    HolderController* holder = holderOf(currentHolder.get());
    if (!holder) return;
    const float s = holder->GetObjectScale();
    // The killed tween may have stopped short of full size, so the gate is put at its holder's
    // scale before the punch starts from there.
    object().setLocalScale({s, s, s});
    // A merge-area gate is punched by thirty: those holders are scaled down a hundredfold and
    // their gates up as much, so thirty is a third of the gate's size there.
    const float punch = holder->GetHolderType() == HolderController::HolderType::mergeArea ? 30.0f : 0.2f;
    engine::Handle<MergeGateController> self(this);
    scaleUpTween = engine::TweenSystem::of(runtime())
                       .punchScale(object(), {punch, punch, punch}, 0.5f, 6, 1)
                       .onComplete([self] {
                           if (self) self->scaleUpTween = {};
                       });
}

// Checks the version and both renderers before changing anything, so a refused call leaves the old
// version and look together. With six entries in each array version 5 is accepted and 6 refused.
void MergeGateController::ActivateGate(int _availableVersion) {
    const auto v = static_cast<std::size_t>(_availableVersion);
    if (_availableVersion < 0 || v >= levelTextMaterials.size() || v >= objectMaterials.size()) {
        object().logError("MergeGateController: version " + std::to_string(_availableVersion) +
                          " is outside the gate's levelTextMaterials (" +
                          std::to_string(levelTextMaterials.size()) + ") or objectMaterials (" +
                          std::to_string(objectMaterials.size()) + ")");
        return;
    }
    engine::MeshRenderer* text =
        levelTextObject ? levelTextObject->getComponent<engine::MeshRenderer>() : nullptr;
    engine::MeshRenderer* body = gateMesh ? gateMesh->getComponent<engine::MeshRenderer>() : nullptr;
    if (!text || !body) {
        object().logError(std::string("MergeGateController: the gate has no ") +
                          (text ? "gateMesh" : "levelTextObject") + " with a MeshRenderer");
        return;
    }
    // Version 5 has no enumerator, but the enum's fixed integer type can hold it, so the cast
    // keeps the number.
    availableVersion = static_cast<AvailableVersions>(_availableVersion);
    std::vector<engine::Material> list = text->materials;
    // A renderer without materials gets a first slot to write to; slots after the first keep what
    // they had.
    if (list.empty()) list.emplace_back();
    list[0] = levelTextMaterials[v];
    text->materials = std::move(list);
    // The level-text material cannot draw digits here, so a label on the same object says the
    // number (1 for `one`).
    if (auto* label = levelTextObject->getComponent<engine::SceneText>())
        label->setText(std::to_string(_availableVersion + 1));
    body->material().color = objectMaterials[v];
}

void MergeGateController::DestroyGate() {
    object().destroy();
}

void MergeGateController::reflect(engine::TypeBuilder<MergeGateController>& t) {
    t.field("availableVersion", &MergeGateController::availableVersion)
        .field("isSelectable", &MergeGateController::isSelectable)
        .field("currentHolder", &MergeGateController::currentHolder)
        .field("lastHolder", &MergeGateController::lastHolder)
        .field("levelTextObject", &MergeGateController::levelTextObject)
        .field("gateMesh", &MergeGateController::gateMesh)
        .field("outline", &MergeGateController::outline)
        .field("changedGreen", &MergeGateController::changedGreen)
        .field("changedRed", &MergeGateController::changedRed)
        .field("currentState", &MergeGateController::currentState)
        .field("levelTextMaterials", &MergeGateController::levelTextMaterials)
        .field("objectMaterials", &MergeGateController::objectMaterials);
}

}  // namespace game
