/*
 * Drives the character: joystick movement, animation flags, the carried stack and the contact with
 * zones. The gameplay panel's events supply and remove the joystick, and each physics step either
 * moves the character or brings it to rest. Entering or leaving a trigger tagged "Zone" is passed
 * on to that zone, whose routine then calls back into GetResource or RequestResource. Both change
 * collectedResources, whose size decides whether there is room, whether the hold animation plays
 * and whether the full marker shows.
 */
#include "game/idle/IdlePlayerController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "game/core/Variables.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/GenerateZoneController.h"
#include "game/idle/MaxTextController.h"
#include "game/idle/ZoneController.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"

namespace game {

namespace {

// Vectors this close count as equal.
constexpr float kSameVector = 0.00001f;

// Compares the length with a small tolerance, as computed vectors rarely come out at exactly zero.
bool isZero(engine::Vec3 v) {
    return v.length() < kSameVector;
}

}  // namespace

void IdlePlayerController::reflect(engine::TypeBuilder<IdlePlayerController>& t) {
    t.field("rb", &IdlePlayerController::rb)
        .field("anim", &IdlePlayerController::anim)
        .field("playerSpeed", &IdlePlayerController::playerSpeed)
        .field("joystick", &IdlePlayerController::joystick)
        .field("canPlayerMove", &IdlePlayerController::canPlayerMove)
        .field("collectedResources", &IdlePlayerController::collectedResources)
        .field("collectedResourceTarget", &IdlePlayerController::collectedResourceTarget)
        .field("maxResourceCapacity", &IdlePlayerController::maxResourceCapacity)
        .field("maxText", &IdlePlayerController::maxText);
}

// The events are static members of GamePlayPanel and not tied to this character's lifetime, so
// each subscription made here has its counterpart in onDestroy.
void IdlePlayerController::onCreate() {
    GamePlayPanel::OnGamePlayPanelShown.subscribe(this, &IdlePlayerController::SetGameplayPanelVariable);
    GamePlayPanel::OnGamePlayPanelHide.subscribe(this, &IdlePlayerController::UnsetGameplayPanelVariable);
}

void IdlePlayerController::onDestroy() {
    GamePlayPanel::OnGamePlayPanelShown.unsubscribe(this, &IdlePlayerController::SetGameplayPanelVariable);
    GamePlayPanel::OnGamePlayPanelHide.unsubscribe(this, &IdlePlayerController::UnsetGameplayPanelVariable);
}

void IdlePlayerController::onFirstFrame() {
    canPlayerMove = true;
    // Both references are taken from the character's own object, replacing whatever was loaded
    // into the reflected fields.
    rb = getComponent<engine::Rigidbody>();
    anim = getComponent<engine::Animator>();
    // Physics may move the character over the ground plane only and may not turn it; MovePlayer
    // sets the facing itself.
    if (rb)
        rb->constraints =
            engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
    else
        object().logError("IdlePlayerController: the character has no Rigidbody");
    if (!anim) object().logError("IdlePlayerController: the character has no Animator");
    if (!maxResourceCapacity)
        object().logError(
            "IdlePlayerController: no maxResourceCapacity asset; the character carries nothing");
    collectedResources.clear();
}

// Without a panel, or without a joystick on it, the handle ends up empty; canPlayerMove is true,
// but onPhysicsStep still treats the character as stopped.
void IdlePlayerController::SetGameplayPanelVariable() {
    OnIdlePlayerActive.raise();
    canPlayerMove = true;
    GamePlayPanel* panel = PanelManager::GetPanel<GamePlayPanel>();
    joystick = panel ? panel->idleJoystick : engine::Handle<engine::Joystick>();
    if (!joystick) object().logError("IdlePlayerController: the gameplay panel has no idleJoystick");
}

// Velocity is not touched here; the next physics step finds no joystick and calls ResetPlayer to
// stop the character.
void IdlePlayerController::UnsetGameplayPanelVariable() {
    joystick = nullptr;
    canPlayerMove = false;
}

void IdlePlayerController::onPhysicsStep() {
    if (canPlayerMove && joystick) {
        // Movement goes first, because the animation step reads back the velocity set here.
        MovePlayer();
        HandlePlayerAnimations();
    } else {
        ResetPlayer();
    }
    placeMarker();
}

void IdlePlayerController::placeMarker() {
    if (maxText) MaxTextController::place(*maxText, object());
}

void IdlePlayerController::MovePlayer() {
    if (!rb) return;
    engine::Vec3 d =
        engine::Vec3::right() * joystick->horizontal() + engine::Vec3::forward() * joystick->vertical();
    rb->setVelocity(d * (playerSpeed ? playerSpeed->Value : 0.0f));
    // A centred stick has no direction to normalise, so the character keeps facing the way it last
    // went.
    if (!isZero(d)) object().setLocalRotation(engine::Quat::lookRotation(d.normalized()));
    // A lifted finger stops the character at once, whatever the joystick still reads.
    if (input().pointerUp()) rb->setVelocity(engine::Vec3::zero());
}

void IdlePlayerController::HandlePlayerAnimations() {
    if (!anim || !rb) return;
    engine::Vec3 v = rb->velocity();
    anim->setBool("Run", std::fabs(v.x) > kRunThreshold || std::fabs(v.z) > kRunThreshold);
    anim->setBool("Hold", !collectedResources.empty());
}

// Does nothing once the character is at rest, so the flag is not set again on every step. "Hold"
// is left alone: a stopped character still carries its stack.
void IdlePlayerController::ResetPlayer() {
    if (!rb || isZero(rb->velocity())) return;
    rb->setVelocity(engine::Vec3::zero());
    if (anim) anim->setBool("Run", false);
}

void IdlePlayerController::onTriggerBegin(engine::Collider& other) {
    if (!other.object().compareTag("Zone")) return;
    if (auto* zone = other.object().requireComponent<ZoneController>())
        zone->TriggerEnterWithPlayer(object());
}

void IdlePlayerController::onTriggerEnd(engine::Collider& other) {
    if (!other.object().compareTag("Zone")) return;
    if (auto* zone = other.object().requireComponent<ZoneController>()) zone->TriggerExitWithPlayer();
}

// Strictly less, so with a capacity of 3 there is room at 0, 1 and 2 resources and none at 3.
// Without the asset the capacity is 0 and there is never room.
bool IdlePlayerController::isAvailableForResource() const {
    return static_cast<float>(collectedResources.size()) < capacity();
}

float IdlePlayerController::capacity() const {
    return maxResourceCapacity ? maxResourceCapacity->Value : 0.0f;
}

float IdlePlayerController::collectTime() const {
    ArcadeIdleGameController* game = ArcadeIdleGameController::instance.get();
    return game ? game->resourceCollectTime : 0.0f;
}

void IdlePlayerController::play(bool collect) {
    if (ArcadeIdleGameController* game = ArcadeIdleGameController::require(*this))
        game->play(collect ? game->collectAudio : game->dropAudio);
}

// Does not check for room; the collect zone asks isAvailableForResource first. The resource is
// listed before its carry starts, so it takes up capacity from this moment and the next check
// already counts it.
void IdlePlayerController::GetResource(engine::SceneObject& resource,
                                       std::shared_ptr<ArcadeIdleResources> resourcesData) {
    collectedResources.insert(collectedResources.begin(), ResourceTuple{&resource, std::move(resourcesData)});
    if (!collectedResourceTarget) {
        object().logError("IdlePlayerController: no collectedResourceTarget");
        return;
    }
    resource.setParent(collectedResourceTarget.get(), true);
    auto& tweens = engine::TweenSystem::of(runtime());
    float time = collectTime();
    tweens.rotate(resource, engine::Vec3::zero(), time, engine::Space::Local).setEase(engine::Ease::Linear);
    // The carry may end after the character is gone, so the callback goes through a handle.
    engine::Handle<IdlePlayerController> self(this);
    tweens.move(resource, collectedResourceTarget->position(), time)
        .setEase(engine::Ease::Linear)
        .onComplete([self] {
            if (self) self->AdjustPositionsOfResources();
        });
    AdjustPositionsOfResources();  // as the carry starts
    play(true);
}

// Stacks from the target's local origin with the newest at the bottom, each resource lifting those
// after it by its own height: two of height 0.5 under a third sit at 0, 0.5 and 1. The full marker
// is updated here because both gaining and giving away a resource end in this call.
void IdlePlayerController::AdjustPositionsOfResources() {
    auto& tweens = engine::TweenSystem::of(runtime());
    float time = collectTime();
    engine::Vec3 at = engine::Vec3::zero();
    for (const ResourceTuple& r : collectedResources) {
        if (!r.resource) continue;
        tweens.move(*r.resource, at, time, engine::Space::Local).setEase(engine::Ease::Linear);
        at.y += r.data ? r.data->resourceHeight : 0.0f;
    }
    CheckMaxResources();
}

void IdlePlayerController::CheckMaxResources() {
    if (!maxText) return;
    // Counts resources still being carried over, so the marker appears as the last one sets off.
    // With a capacity of 0 the empty stack counts as full too.
    if (static_cast<float>(collectedResources.size()) == capacity()) {
        if (!maxText->activeSelf()) maxText->setActive(true);
        SetMaxTextPos();
    } else if (maxText->activeSelf()) {
        maxText->setActive(false);
    }
}

void IdlePlayerController::SetMaxTextPos() {
    if (!maxText || !maxText->activeSelf()) return;
    if (static_cast<float>(collectedResources.size()) != capacity()) return;
    placeMarker();
}

// Gives away at most one resource per call, the newest that the site still wants. Carrying wood
// (newest) and stone to a site that needs 2 stone, it passes over the wood at index 0, hands over
// the stone at index 1 and leaves a need of 1. If nothing matches, the stack stays as it is and no
// sound plays.
void IdlePlayerController::RequestResource(GenerateZoneController& creationZone) {
    for (std::size_t i = 0; i < collectedResources.size(); ++i) {
        const ResourceTuple& carried = collectedResources[i];
        for (const auto& entry : creationZone.neededResources) {
            if (entry.resource != carried.data || entry.need <= 0) continue;
            // Copied because carried refers into the vector, and the erase on the next line
            // invalidates it.
            ResourceTuple given = carried;
            collectedResources.erase(collectedResources.begin() + static_cast<std::ptrdiff_t>(i));
            // Called after the erase, so that the restacking below no longer moves this resource
            // and the site alone controls it.
            creationZone.PlaceNewItem(given);
            AdjustPositionsOfResources();
            play(false);
            // Leaves both loops at once, since the erase has shifted the indexes they run on.
            return;
        }
    }
}

}  // namespace game
