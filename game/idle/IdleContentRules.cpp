/*
 * Collects the setup mistakes of an idle scene as text lines, without changing the scene.
 * idleSceneProblems walks the objects once, checking zones and characters on the spot and
 * remembering sites, controllers and produced types for afterwards. addIdleContentRules plugs that
 * function into the engine's scene checks. Several of the tests mirror conditions under which the
 * zones and the character would log an error or stay idle at run time.
 */
#include "game/idle/IdleContentRules.h"

#include <algorithm>

#include "engine/content/ContentCheck.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/CollectZoneController.h"
#include "game/idle/GenerateZoneController.h"
#include "game/idle/IdlePlayerController.h"

namespace game {

namespace {

using Problems = std::vector<std::string>;

// The tag matters because the character's trigger callbacks ignore any collider whose object is
// not tagged "Zone".
void checkZone(const ZoneController& zone, Problems& out) {
    const engine::SceneObject& o = zone.object();
    if (!zone.zoneSpriteRenderer) out.push_back(o.path() + ": the zone has no zoneSpriteRenderer (its ring)");
    if (!o.compareTag("Zone")) out.push_back(o.path() + ": the zone is not tagged \"Zone\"");
    // One trigger among the object's colliders is enough; the others may be solid.
    bool trigger = false;
    for (auto* c : o.getComponents<engine::Collider>()) trigger = trigger || c->isTrigger;
    if (!trigger) out.push_back(o.path() + ": the zone has no trigger collider");
}

// Covers what CreateNewResource cannot do without. A missing type and a type without a prefab
// exclude each other, so at most one of those two lines appears per zone.
void checkCollectZone(const CollectZoneController& zone, Problems& out) {
    const std::string at = zone.object().path() + ": ";
    if (!zone.resourceData)
        out.push_back(at + "no resourceData");
    else if (!zone.resourceData->resourcePrefab)
        out.push_back(at + "the resource type '" + zone.resourceData->id() + "' has no resourcePrefab");
    if (!zone.createdResorucesParent) out.push_back(at + "no createdResorucesParent");
}

// The types in made are compared by pointer, as the site does at run time. An entry with a need of
// 0 is already met and is not reported even if no zone makes its type; an entry without a type is
// reported whatever its need.
void checkSite(const GenerateZoneController& site, const std::vector<const ArcadeIdleResources*>& made,
               Problems& out) {
    const std::string at = site.object().path() + ": ";
    if (!site.creationZoneTarget) out.push_back(at + "no creationZoneTarget");
    if (!site.creationZoneTextField) out.push_back(at + "no creationZoneTextField (the need label template)");
    for (std::size_t i = 0; i < site.neededResources.size(); ++i) {
        const auto& n = site.neededResources[i];
        if (!n.resource)
            out.push_back(at + "neededResources[" + std::to_string(i) + "] has no resource");
        else if (n.need > 0 && std::find(made.begin(), made.end(), n.resource.get()) == made.end())
            out.push_back(at + "no collect zone makes '" + n.resource->id() + "'");
    }
}

}  // namespace

std::vector<std::string> idleSceneProblems(const engine::Scene& scene) {
    Problems out;
    std::vector<const ArcadeIdleResources*> made;
    std::vector<const GenerateZoneController*> sites;
    std::vector<const ArcadeIdleGameController*> controllers;
    scene.forEachObject([&](engine::SceneObject& o) {
        for (auto* z : o.getComponents<ZoneController>()) checkZone(*z, out);
        for (auto* z : o.getComponents<CollectZoneController>()) {
            checkCollectZone(*z, out);
            // May add a null for a zone without a type. That is harmless, since checkSite searches
            // only for entries that have a resource.
            made.push_back(z->resourceData.get());
        }
        for (auto* s : o.getComponents<GenerateZoneController>()) sites.push_back(s);
        for (auto* c : o.getComponents<ArcadeIdleGameController>()) controllers.push_back(c);
        for (auto* p : o.getComponents<IdlePlayerController>())
            if (!p->maxResourceCapacity) out.push_back(o.path() + ": no maxResourceCapacity asset");
    });
    // Has to wait until the walk is over: a collect zone may come after the site that depends on
    // it, and checking earlier would report its type as never made.
    for (const auto* s : sites) checkSite(*s, made, out);
    for (const auto* c : controllers) {
        if (!c->resourceCreationTime) out.push_back(c->object().path() + ": no resourceCreationTime asset");
        for (std::size_t i = 0; i < c->buildingTargets.size(); ++i) {
            const engine::SceneObject* t = c->buildingTargets[i].get();
            // An empty reference and an object without the component get the same line, as
            // CheckBuildings can finish the level with neither.
            if (!t || !t->getComponent<GenerateZoneController>())
                out.push_back(c->object().path() + ": buildingTargets[" + std::to_string(i) +
                              "] is no building site (GenerateZoneController)");
        }
    }
    return out;
}

void addIdleContentRules() {
    // The flag lives as long as the program, so repeated calls do not register the rule again and
    // list every problem twice.
    static bool added = false;
    if (added) return;
    added = true;
    engine::addSceneRule([](const engine::Scene& scene, std::vector<std::string>& problems) {
        auto found = idleSceneProblems(scene);
        // Appended, so that the findings of other rules in the same list stay.
        problems.insert(problems.end(), found.begin(), found.end());
    });
}

}  // namespace game
