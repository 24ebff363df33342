/*
 * Moves the machine to a slot and swaps that slot's empty look for a plane of fitting width.
 * PlaneController's event delivers the slot's z and its index to Move, which remembers the index;
 * AddPlane then works on the remembered slot. Move therefore has to come before the AddPlane meant
 * for the same cube.
 */
#include "game/minigames/MiniGamePlaneController.h"

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/PlaneController.h"

namespace game {

namespace {

struct PlaneWidth {
    std::size_t child;
    float xScale;
};

// The plane child and the slot's x scale for a press percentage; child 0 when nothing is rolled out.
PlaneWidth widthFor(float percentage) {
    // The limits are inclusive and tested in rising order: 0.33 gives child 1, 0.5 gives child 2
    // with scale 2.92, and 1.2 matches none. The scales are one, two and three times 1.46.
    if (percentage <= 0.33f) return {1, 1.46f};
    if (percentage <= 0.66f) return {2, 2.92f};
    if (percentage <= 1.0f) return {3, 4.38f};
    return {0, 0};  // above 1, or not a number
}

}  // namespace

void MiniGamePlaneController::onEnable() {
    PlaneController::OnBandObjectMove.subscribe(this, &MiniGamePlaneController::Move);
}

void MiniGamePlaneController::onDisable() {
    PlaneController::OnBandObjectMove.unsubscribe(this, &MiniGamePlaneController::Move);
}

void MiniGamePlaneController::Move(float z, int index2) {
    log().debug(fmt::format("{}", z));
    // Stored at once, not when the slide ends, so AddPlane finds the new slot even while the
    // machine is still moving.
    index = index2;
    engine::TweenSystem::of(runtime())
        .moveAxis(object(), engine::Axis::Z, z, 0.25f)
        .setEase(engine::Ease::Linear);
}

void MiniGamePlaneController::AddPlane(float percentage, engine::Color) {
    PlaneWidth width = widthFor(percentage);
    if (width.child == 0) return;
    // Checked before the cast below, which would turn a negative index into a huge child number.
    if (index < 0) {
        logError("no plane slot " + std::to_string(index));
        return;
    }
    engine::SceneObject* slot =
        MiniGameParts::objectAt(*this, object().parent(), {6, static_cast<std::size_t>(index)});
    if (!slot) return;
    engine::SceneObject* empty = MiniGameParts::objectAt(*this, slot, {0});
    engine::SceneObject* planeChild = MiniGameParts::objectAt(*this, slot, {width.child});
    // Both children are looked up before either is switched, so a slot lacking one of them keeps
    // its present look instead of going blank.
    if (!empty || !planeChild) return;
    empty->setActive(false);
    planeChild->setActive(true);
    // The scale is set on the slot, the parent of the plane just shown, so the plane widens along
    // with it.
    engine::TweenSystem::of(runtime())
        .scaleAxis(*slot, engine::Axis::X, width.xScale, 0.25f)
        .setEase(engine::Ease::Linear);
}

void MiniGamePlaneController::reflect(engine::TypeBuilder<MiniGamePlaneController>& t) {
    t.field("index", &MiniGamePlaneController::index);
}

}  // namespace game
