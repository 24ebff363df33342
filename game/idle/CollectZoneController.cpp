/*
 * Produces resources on a repeating call, stacks them and passes them to the character. A new
 * resource becomes a child of createdResorucesParent at once but joins createdResources only when
 * it has grown, so the child count measures capacity while the list holds what can be handed over.
 * ArrangePositions runs after every change to either and moves the pile and the full marker to
 * match. BehaviourCoroutine takes from the front of the list while the zone is enabled.
 */
#include "game/idle/CollectZoneController.h"

#include <algorithm>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/IdlePlayerController.h"

namespace game {

void CollectZoneController::reflect(engine::TypeBuilder<CollectZoneController>& t) {
    t.field("createdResorucesParent", &CollectZoneController::createdResorucesParent)
        .field("maxText", &CollectZoneController::maxText)
        .field("resourceData", &CollectZoneController::resourceData)
        .field("initialPosition", &CollectZoneController::initialPosition)
        .field("totalCapacity", &CollectZoneController::totalCapacity)
        .field("resourceTextField", &CollectZoneController::resourceTextField)
        .field("createdResources", &CollectZoneController::createdResources);
}

void CollectZoneController::onFirstFrame() {
    // The list is a reflected field, so entries may have been loaded into it; the pile starts
    // empty regardless.
    createdResources.clear();
    ArcadeIdleGameController* game = ArcadeIdleGameController::require(*this);
    if (!game) return;
    if (game->resourceCreationTime)
        schedule(kFirstResourceDelay, creationTime());
    else
        object().logError(
            "CollectZoneController: the ArcadeIdleGameController has no resourceCreationTime asset; the zone "
            "makes nothing");
    if (!resourceData) {
        object().logError("CollectZoneController: no resourceData");
        return;
    }
    if (resourceTextField)
        resourceTextField->setText(resourceData->resourceString);
    else
        object().logError("CollectZoneController: no resourceTextField");
}

// Without the controller or its asset the current interval is returned, which produce reads as
// "nothing changed". The lower bound applies to the tuned value too: an asset set to 0 gives 0.05.
float CollectZoneController::creationTime() const {
    ArcadeIdleGameController* game = ArcadeIdleGameController::instance.get();
    float t = game && game->resourceCreationTime ? game->resourceCreationTime->Value : scheduledTime;
    return std::max(t, kShortestCreationTime);
}

void CollectZoneController::schedule(double delay, float interval) {
    scheduledTime = interval;
    // The repeating call holds a handle rather than a bare pointer, so a call that comes after the
    // zone is gone does nothing.
    engine::Handle<CollectZoneController> self(this);
    invokeRepeating("CreateNewResource", delay, interval, [self] {
        if (self) self->produce();
    });
}

// A repeating call keeps an even pace; only a tuned time starts a new one, so the resource after
// this one comes a whole new time later.
void CollectZoneController::produce() {
    CreateNewResource();
    float t = creationTime();
    // An exact float comparison is enough here, because scheduledTime was itself returned by
    // creationTime. If the asset goes from 2 to 0.5, this resource still came at the old pace and
    // the next follows 0.5 seconds later.
    if (t == scheduledTime) return;
    // The old call has to go first, or both would run side by side under the same name and the
    // zone would produce at two paces at once.
    cancelInvoke("CreateNewResource");
    schedule(t, t);
}

void CollectZoneController::CreateNewResource() {
    if (!createdResorucesParent) {
        object().logError("CollectZoneController: no createdResorucesParent");
        return;
    }
    // Counted on the parent, so the ones still growing count too: a zone making them faster than
    // they grow would otherwise overfill its pile.
    if (static_cast<int>(createdResorucesParent->childCount()) >= totalCapacity) return;
    if (!resourceData || !resourceData->resourcePrefab) {
        object().logError(
            "CollectZoneController: the resource type " +
            (resourceData ? "'" + resourceData->id() + "' has no resourcePrefab" : "is missing"));
        return;
    }
    engine::SceneObject* resource =
        resourceData->resourcePrefab->instantiate(*object().scene(), object().position(), engine::Quat{});
    if (!resource) return;
    resource->setParent(createdResorucesParent.get(), true);
    // Starts at nothing and grows to the type's full scale within kGrowTime; until then it is not
    // in createdResources and cannot be handed over.
    resource->setLocalScale(engine::Vec3::zero());
    engine::Handle<CollectZoneController> self(this);
    engine::Handle<engine::SceneObject> made(resource);
    engine::TweenSystem::of(runtime())
        .scale(*resource, resourceData->resourceScale, kGrowTime)
        .onComplete([self, made] {
            if (!self || !made) return;
            self->createdResources.insert(self->createdResources.begin(), made);
            // Onto the pile: otherwise the newest resource would wait where it grew until the
            // next one is made, and a full zone's last one would stay there.
            self->ArrangePositions();
        });
    // The new resource is not in the list yet, but it already counts as a child, so this call can
    // switch the full marker on as the last place is taken.
    ArrangePositions();
}

// Stacks from initialPosition upwards with the newest at the bottom: with a resourceHeight of 0.5,
// three resources get height offsets of 0, 0.5 and 1. A handle that no longer resolves is skipped
// and leaves no gap.
void CollectZoneController::ArrangePositions() {
    auto& tweens = engine::TweenSystem::of(runtime());
    engine::Vec3 at = initialPosition;
    float height = resourceData ? resourceData->resourceHeight : 0.0f;
    for (const auto& r : createdResources) {
        if (!r) continue;
        tweens.move(*r, at, kGrowTime, engine::Space::Local).setEase(engine::Ease::Linear);
        at.y += height;
    }
    if (!createdResorucesParent) return;
    bool full = static_cast<int>(createdResorucesParent->childCount()) == totalCapacity;
    if (maxText && maxText->activeSelf() != full) maxText->setActive(full);
}

// The caller must make sure that createdResources is not empty. The entry is erased before its
// handle is tested, so a vanished resource is dropped from the list instead of blocking the front.
void CollectZoneController::handOver(IdlePlayerController& player) {
    engine::Handle<engine::SceneObject> resource = createdResources.front();
    createdResources.erase(createdResources.begin());
    if (!resource) return;
    // Its pile move would fight the carry that follows.
    engine::TweenSystem::of(runtime()).killTweensOf(*resource);
    // Leaving the parent lowers the child count, which frees a place for production and lets the
    // ArrangePositions below switch the full marker off.
    resource->setParent(nullptr, true);
    player.GetResource(*resource, resourceData);
    ArrangePositions();
}

engine::Routine CollectZoneController::BehaviourCoroutine(engine::Handle<IdlePlayerController> player) {
    while (isZoneEnabled) {
        // Looked up again on each pass, since the character may be destroyed while the routine
        // waits.
        IdlePlayerController* p = player.get();
        if (!p) co_return;
        if (!createdResources.empty() && p->isAvailableForResource()) {
            handOver(*p);
            ArcadeIdleGameController* game = ArcadeIdleGameController::instance.get();
            co_await engine::waitSeconds(game ? game->resourceCollectTime : 0.0f);
        }
        // Reached on idle passes as well; without it, an empty pile or a full character would keep
        // the loop spinning without ever yielding.
        co_await engine::nextFrame();
    }
}

}  // namespace game
