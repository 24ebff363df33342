/*
 * Lays out one plane slot for each jelly cube of the list and later reports which slot an arriving
 * cube belongs to. SetMiniGameObjects creates the slots, colours them like their cubes, moves the
 * end object and has the walls scaled. When a pressed cube arrives, its list index selects the
 * slot, and OnBandObjectMove passes that slot's z and index on to MiniGamePlaneController.
 */
#include "game/minigames/PlaneController.h"

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/Renderer.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/RunnerLinks.h"

namespace game {

namespace {

// The colour of a jelly cube: its skinned mesh on child 1 (a plain mesh also serves).
const engine::Renderer* cubeRenderer(const engine::SceneObject& body) {
    if (auto* skinned = body.getComponent<engine::SkinnedMeshRenderer>()) return skinned;
    return body.getComponent<engine::MeshRenderer>();
}

// Colours the slot's children in advance, both their own mesh and a paint surface on their child
// 0, so whichever plane AddPlane shows later already has the cube's colour.
void tint(engine::SceneObject& slot, engine::Color color) {
    for (auto& part : slot.children()) {
        if (auto* mesh = part->getComponent<engine::MeshRenderer>()) mesh->material().color = color;
        if (engine::SceneObject* decal = part->childOrNull(0))
            if (auto* paint = decal->getComponent<engine::PaintSurface>()) paint->color = color;
    }
}

}  // namespace

void PlaneController::onEnable() {
    RunnerLinks::pressedObjectArrived().subscribe(this, &PlaneController::BandObjectMover);
}

void PlaneController::onDisable() {
    RunnerLinks::pressedObjectArrived().unsubscribe(this, &PlaneController::BandObjectMover);
}

// Slots are created in list order under this object, because BandObjectMover uses the list index
// as the child number. A second call would add further slots and move the end object again.
void PlaneController::SetMiniGameObjects() {
    if (!plane) {
        logError("no plane template");
        return;
    }
    for (auto& cube : ingameObjects) {
        if (!cube) {
            logError("a jelly cube of ingameObjects is missing");
            continue;
        }
        layOutSlot(*cube, slotIndexOf(cube.get()));
    }
    int count = static_cast<int>(ingameObjects.size());
    if (end) {
        engine::Vec3 p = end->position();
        // The shift matches the slot spacing of 2: four cubes move the end by 8.
        end->setPosition({p.x, p.y, p.z + 2.0f * static_cast<float>(count)});
    }
    growWalls(count);
}

void PlaneController::layOutSlot(engine::SceneObject& cube, int index) {
    // Slots stand 2 apart along z from this object, so index 0 is at its position and index 3 is 6
    // further on.
    engine::Vec3 at = object().position() + engine::Vec3{0, 0, 2.0f * static_cast<float>(index)};
    engine::SceneObject* slot =
        plane->instantiate(*object().scene(), at, engine::Quat::euler(0, 180, 0), &object());
    if (!slot) return;
    engine::SceneObject* body = MiniGameParts::objectAt(*this, &cube, {1});
    const engine::Renderer* renderer = body ? cubeRenderer(*body) : nullptr;
    if (!renderer) {
        // A missing body was already logged by objectAt, so only a body without a renderer is
        // reported here. Either way the slot stays in place with its template's colours.
        if (body) logError(body->path() + " has no SkinnedMeshRenderer");
        return;
    }
    tint(*slot, renderer->materials.empty() ? engine::Color{} : renderer->materials.front().color);
}

// The walls are children 2 and 3 of the parent. The scaling itself is a hook in RunnerLinks,
// tested first because it may not be set.
void PlaneController::growWalls(int count) {
    for (std::size_t wall : {2u, 3u})
        if (engine::SceneObject* w = MiniGameParts::objectAt(*this, object().parent(), {wall}))
            if (RunnerLinks::scaleWall) RunnerLinks::scaleWall(*w, count);
}

void PlaneController::BandObjectMover(engine::SceneObject* obj) {
    log().debug(obj ? obj->name() : "Null");
    int k = slotIndexOf(obj);
    // An arriving object that is null or not in the list has no slot, so no event is raised for
    // it.
    if (k < 0) return;
    if (engine::SceneObject* slot = MiniGameParts::objectAt(*this, &object(), {static_cast<std::size_t>(k)}))
        OnBandObjectMove.raise(slot->position().z, k);
}

// Gives the position of the first match in ingameObjects, or -1 for null and unlisted objects.
// Callers must test for -1 before using the result as a child number.
int PlaneController::slotIndexOf(const engine::SceneObject* obj) const {
    if (!obj) return -1;
    for (std::size_t i = 0; i < ingameObjects.size(); ++i)
        if (ingameObjects[i] == obj) return static_cast<int>(i);
    return -1;
}

void PlaneController::reflect(engine::TypeBuilder<PlaneController>& t) {
    t.field("ingameObjects", &PlaneController::ingameObjects)
        .field("plane", &PlaneController::plane)
        .field("end", &PlaneController::end);
}

}  // namespace game
