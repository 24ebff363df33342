/*
 * Runs a building site, from its need labels to the pile of delivered resources. The routine asks
 * the character for a resource, the character picks a match and calls PlaceNewItem, and the
 * landing of the carry leads to delivered. The need is lowered when the carry starts, while the
 * label and the completion check wait for its end. neededResources and neededResourcesTexts run in
 * parallel, so an index means the same entry in both.
 */
#include "game/idle/GenerateZoneController.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/CollectZoneController.h"
#include "game/idle/IdlePlayerController.h"

namespace engine {

using Needed = game::GenerateZoneController::NeededResources;

Json FieldTraits<Needed>::toJson(const Needed& n) {
    return Json{{"resource", FieldTraits<std::shared_ptr<game::ArcadeIdleResources>>::toJson(n.resource)},
                {"need", n.need}};
}

std::string FieldTraits<Needed>::fromJson(Needed& out, const Json& v, RefResolver& r) {
    if (!v.is_object()) return "expected a need: {\"resource\": resource type id, \"need\": integer}";
    // Parsed into a temporary so that an error leaves out as it was. An entry without "need" gets
    // 0 and counts as already met.
    Needed tmp;
    for (auto it = v.begin(); it != v.end(); ++it) {
        std::string err;
        if (it.key() == "resource")
            err = FieldTraits<std::shared_ptr<game::ArcadeIdleResources>>::fromJson(tmp.resource, it.value(),
                                                                                    r);
        else if (it.key() == "need")
            err = FieldTraits<int>::fromJson(tmp.need, it.value(), r);
        else
            err = "unknown key '" + it.key() + "' (expected resource, need)";
        if (!err.empty()) return it.key() + ": " + err;
    }
    out = std::move(tmp);
    return {};
}

}  // namespace engine

namespace game {

void GenerateZoneController::reflect(engine::TypeBuilder<GenerateZoneController>& t) {
    t.field("creationZoneTarget", &GenerateZoneController::creationZoneTarget)
        .field("creationZoneTextField", &GenerateZoneController::creationZoneTextField)
        .field("neededResourcesTexts", &GenerateZoneController::neededResourcesTexts)
        .field("neededResources", &GenerateZoneController::neededResources)
        .field("resourceBuildingZoneResources", &GenerateZoneController::resourceBuildingZoneResources)
        .field("initialPosition", &GenerateZoneController::initialPosition);
}

std::string GenerateZoneController::needText(const NeededResources& entry) {
    return (entry.resource ? entry.resource->resourceString : std::string()) + " " +
           std::to_string(entry.need);
}

void GenerateZoneController::onFirstFrame() {
    // Any pile loaded through the reflected field is dropped; the needs themselves are kept as
    // loaded and get their labels next.
    resourceBuildingZoneResources.clear();
    AdjustNeededResources();
    reportUnmadeNeeds();
}

// A need no collect zone of the scene makes can never be met: the level could not be won.
void GenerateZoneController::reportUnmadeNeeds() const {
    // Types are compared by pointer, so two assets with equal names are still different types. A
    // zone without resourceData adds a null here, which matches nothing because the search below
    // skips entries without a resource.
    std::vector<const ArcadeIdleResources*> made;
    object().scene()->forEachObject([&](engine::SceneObject& o) {
        for (auto* zone : o.getComponents<CollectZoneController>()) made.push_back(zone->resourceData.get());
    });
    for (const NeededResources& n : neededResources)
        if (n.resource && n.need > 0 && std::find(made.begin(), made.end(), n.resource.get()) == made.end())
            object().logError("GenerateZoneController: no collect zone makes '" + n.resource->id() + "'");
}

void GenerateZoneController::AdjustNeededResources() {
    // Sized before anything can fail: an entry whose label cannot be made keeps an empty handle,
    // and the later labels stay at the index of their own need.
    neededResourcesTexts.assign(neededResources.size(), {});
    if (!creationZoneTextField) {
        object().logError("GenerateZoneController: no creationZoneTextField (the need label template)");
        return;
    }
    const engine::SceneObject& label = creationZoneTextField->object();
    for (std::size_t i = 0; i < neededResources.size(); ++i) {
        if (!neededResources[i].resource)
            object().logError("GenerateZoneController: neededResources[" + std::to_string(i) +
                              "] has no resource");
        engine::SceneObject* copy = object().scene()->instantiate(label, label.position(), label.rotation());
        if (!copy) continue;
        copy->setParent(&object(), true);
        // One row per entry along the site's negative z axis: entry 0 sits at -1, entry 1 at -2.
        // The rotation below tips each label by 90 degrees about x.
        copy->setLocalPosition({0, 0, -static_cast<float>(i + 1)});
        copy->setLocalEulerAngles({90, 0, 0});
        auto* text = copy->getComponent<engine::SceneText>();
        if (!text) continue;
        text->setText(needText(neededResources[i]));
        text->fontSize = kNeedLabelFontSize;
        neededResourcesTexts[i] = text;
    }
}

// Entries at 0 are met, so a site with an empty list needs nothing and counts as finished.
bool GenerateZoneController::CheckNeeds() const {
    for (const NeededResources& n : neededResources)
        if (n.need > 0) return true;
    return false;
}

// Takes over one resource that the character has already removed from its stack. The need falls
// here and not on landing, so that the routine cannot ask for a resource that is already on its
// way. With a need of 3, the entry drops to 2 at once while its label reads 3 until the carry
// ends. If several entries name the same type, each of them goes down by one.
void GenerateZoneController::PlaceNewItem(ResourceTuple resourceTuple) {
    resourceBuildingZoneResources.insert(resourceBuildingZoneResources.begin(), resourceTuple);
    // A delivery settles what was still wanted: a need never goes below 0.
    for (NeededResources& n : neededResources)
        if (n.resource == resourceTuple.data && n.need > 0) --n.need;
    engine::SceneObject* resource = resourceTuple.resource.get();
    ArcadeIdleGameController* game = ArcadeIdleGameController::require(*this);
    if (!resource || !game) return;
    if (!creationZoneTarget) {
        object().logError("GenerateZoneController: no creationZoneTarget");
        return;
    }
    resource->setParent(creationZoneTarget.get(), true);
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.rotate(*resource, engine::Vec3::zero(), game->resourceCollectTime, engine::Space::Local);
    engine::Handle<GenerateZoneController> self(this);
    // The landing callback outlives this call, so it keeps its own shared reference to the type
    // and reaches the site through a handle.
    auto type = resourceTuple.data;
    tweens.move(*resource, creationZoneTarget->position(), game->resourceCollectTime)
        .onComplete([self, type] {
            if (self) self->delivered(type);
        });
    ArrangePositions();
}

// Runs when a carry lands. The label shows the need as it stands now, so it also reflects any
// other delivery of this type that is still under way.
void GenerateZoneController::delivered(const std::shared_ptr<ArcadeIdleResources>& type) {
    for (std::size_t i = 0; i < neededResources.size(); ++i) {
        if (neededResources[i].resource != type) continue;
        // Labels can be absent, when the template is not set or a copy failed; the completion
        // check below must run all the same.
        if (i < neededResourcesTexts.size() && neededResourcesTexts[i])
            neededResourcesTexts[i]->setText(needText(neededResources[i]));
        if (ArcadeIdleGameController* game = ArcadeIdleGameController::require(*this)) game->CheckBuildings();
    }
    // The carry ended at the target's own position, so the pile is laid out again to bring the
    // newcomer to its place.
    ArrangePositions();
}

// Lays the pile out from initialPosition with the newest at the bottom, each resource raising the
// next by its own type's height. Types may be mixed: heights of 0.5, 0.2 and 0.5 put the three at
// offsets 0, 0.5 and 0.7. Without a controller the moves last 0 seconds.
void GenerateZoneController::ArrangePositions() {
    ArcadeIdleGameController* game = ArcadeIdleGameController::instance.get();
    float duration = game ? game->resourceCollectTime : 0.0f;
    auto& tweens = engine::TweenSystem::of(runtime());
    engine::Vec3 at = initialPosition;
    for (const ResourceTuple& r : resourceBuildingZoneResources) {
        if (!r.resource) continue;
        tweens.move(*r.resource, at, duration, engine::Space::Local).setEase(engine::Ease::Linear);
        at.y += r.data ? r.data->resourceHeight : 0.0f;
    }
}

engine::Routine GenerateZoneController::BehaviourCoroutine(engine::Handle<IdlePlayerController> player) {
    while (isZoneEnabled) {
        IdlePlayerController* p = player.get();
        if (!p) co_return;
        // This only tells that the character carries something and the site wants something. The
        // types may still not match; RequestResource then changes nothing, and the routine waits
        // and tries again.
        if (!p->collectedResources.empty() && CheckNeeds()) {
            p->RequestResource(*this);
            ArcadeIdleGameController* game = ArcadeIdleGameController::instance.get();
            co_await engine::waitSeconds(game ? game->resourceCollectTime : 0.0f);
        }
        // Hands control back on every pass, also when there is nothing to take, so the loop cannot
        // hold up the frame.
        co_await engine::nextFrame();
    }
}

}  // namespace game
