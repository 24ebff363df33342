/*
 * Keeps the machine's model and length in line with the stored press level. On the first frame and
 * after each upgrade the level is turned into a tier; a changed tier replaces child 0 with a new
 * template instance, and the length is then tweened to an absolute value. Length gates take
 * another path and add a relative change to whatever length there is. Both paths end in
 * tweenLength, which finds the pieces by their fixed child positions, so each tier's template must
 * keep that layout.
 */
#include "game/runner/PlayerLevelController.h"

#include <optional>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRules.h"
#include "game/ui/UpgradeButtonController.h"

namespace engine {

Json FieldTraits<game::ModeInfo>::toJson(const game::ModeInfo& m) {
    return Json{{"startLevel", m.startLevel},
                {"objPrefab", FieldTraits<std::shared_ptr<Template>>::toJson(m.objPrefab)}};
}

// Returns an empty string on success and an error text otherwise. The tier is built in a
// temporary, so a bad entry leaves `out` as it was. Keys that are absent keep their defaults:
// level 0 and no template.
std::string FieldTraits<game::ModeInfo>::fromJson(game::ModeInfo& out, const Json& v, RefResolver& r) {
    if (!v.is_object()) return "expected a tier: {\"startLevel\": integer, \"objPrefab\": template id}";
    game::ModeInfo tmp;
    for (auto it = v.begin(); it != v.end(); ++it) {
        std::string err;
        if (it.key() == "startLevel")
            err = FieldTraits<int>::fromJson(tmp.startLevel, it.value(), r);
        else if (it.key() == "objPrefab")
            err = FieldTraits<std::shared_ptr<Template>>::fromJson(tmp.objPrefab, it.value(), r);
        else
            err = "unknown key '" + it.key() + "' (expected startLevel, objPrefab)";
        if (!err.empty()) return it.key() + ": " + err;
    }
    out = std::move(tmp);
    return {};
}

}  // namespace engine

namespace game {

namespace {

using engine::Axis;
using engine::Ease;

// Child 0 of the tier instance holds the length pieces.
struct LengthPieces {
    engine::SceneObject* stretch[5] = {};     // 0, 1, 4/1, 5, 6: stretch along z
    engine::SceneObject* frontEnd = nullptr;  // 4/0 moves forward
    engine::SceneObject* backEnd = nullptr;   // 4/2 moves back
};

// All or nothing: one missing piece gives no result, so callers can use each pointer without
// testing it.
std::optional<LengthPieces> findPieces(engine::SceneObject& instance) {
    engine::SceneObject* holder = instance.child(0);
    if (!holder) return std::nullopt;
    engine::SceneObject* ends = holder->child(4);
    if (!ends) return std::nullopt;
    LengthPieces p;
    engine::SceneObject* pieces[] = {holder->child(0), holder->child(1), ends->child(1), holder->child(5),
                                     holder->child(6)};
    p.frontEnd = ends->child(0);
    p.backEnd = ends->child(2);
    for (int i = 0; i < 5; ++i) {
        if (!pieces[i]) return std::nullopt;
        p.stretch[i] = pieces[i];
    }
    if (!p.frontEnd || !p.backEnd) return std::nullopt;
    return p;
}

}  // namespace

void PlayerLevelController::reflect(engine::TypeBuilder<PlayerLevelController>& t) {
    t.field("ModelDatas", &PlayerLevelController::ModelDatas)
        .field("currentIndex", &PlayerLevelController::currentIndex)
        .field("level", &PlayerLevelController::level);
}

void PlayerLevelController::onEnable() {
    UpgradeButtonController::OnUpgraded.subscribe(this, &PlayerLevelController::CheckLevel);
    PlayerController::OnLengthGateBuffAdded.subscribe(this, &PlayerLevelController::ChangeScaleRelative);
}

// While disabled, the controller hears neither upgrades nor length gates. The pairs must match
// those in onEnable.
void PlayerLevelController::onDisable() {
    UpgradeButtonController::OnUpgraded.unsubscribe(this, &PlayerLevelController::CheckLevel);
    PlayerController::OnLengthGateBuffAdded.unsubscribe(this, &PlayerLevelController::ChangeScaleRelative);
}

int PlayerLevelController::pressLevel() {
    return Data::GetInt(Data::LevelKey(Data::Press), 0);
}

// The result is a position in ModelDatas, because the start levels are collected in the same
// order. It is empty when no tier fits, and both callers then leave the machine alone.
std::optional<int> PlayerLevelController::tierFor(int upgradeLevel) const {
    std::vector<int> starts;
    for (auto& m : ModelDatas) starts.push_back(m.startLevel);
    return RunnerRules::findTier(starts, upgradeLevel);
}

engine::SceneObject* PlayerLevelController::currentInstance() const {
    return object().child(0);
}

void PlayerLevelController::CheckLevelStart() {
    level = pressLevel();
    auto tier = tierFor(level);
    if (!tier) return;
    // At the start the swap happens at once, without the shrinking that CheckLevel shows.
    if (*tier != currentIndex) {
        currentIndex = *tier;
        if (engine::SceneObject* old = currentInstance()) swapTo(*tier, *old);
    }
    // Length counts from level 1, so level 4 asks for a count of 3.
    startRoutine(ChangeScaleStart(level - 1));
}

void PlayerLevelController::CheckLevel() {
    level = pressLevel();
    auto tier = tierFor(level);
    if (!tier) return;
    if (*tier == currentIndex) {
        ChangeScale(level - 1);
        return;
    }
    // Set before the shrink has finished, so another upgrade within the same tier during that half
    // second takes the plain length path and does not start a second swap.
    currentIndex = *tier;
    engine::SceneObject* old = currentInstance();
    if (!old) return;
    engine::Handle<engine::SceneObject> shrinking(old);
    int index = *tier;
    engine::TweenSystem::of(runtime())
        .scale(*old, 0.01f, 0.5f)
        .setEase(Ease::Linear)
        .onComplete([this, self = engine::Handle<PlayerLevelController>(this), shrinking, index] {
            // Either the controller or the old machine may be gone when the half second is over;
            // then there is nothing to swap.
            if (!self || !shrinking) return;
            swapTo(index, *shrinking);
            // `level` is read now, not when the shrink began, so an upgrade made in the meantime
            // still counts toward the new machine's length.
            startRoutine(ChangeScaleStart(level - 1));
        });
}

// `index` must be a valid position in ModelDatas; both callers pass what tierFor found. The new
// machine takes over the old one's position and rotation, and the old one is destroyed only once
// its replacement exists.
void PlayerLevelController::swapTo(int index, engine::SceneObject& old) {
    const auto& prefab = ModelDatas[static_cast<std::size_t>(index)].objPrefab;
    if (!prefab) {
        object().logError("PlayerLevelController: tier " + std::to_string(index) + " has no objPrefab");
        return;
    }
    engine::SceneObject* made =
        prefab->instantiate(*object().scene(), old.position(), old.rotation(), &object());
    if (!made) return;
    // The new tier takes the old one's place as child 0 at once; the old one goes at the frame's end.
    made->setSiblingIndex(0);
    old.destroy();
    invoke("ThrowCamEvent", 0.1, [this] { ThrowCamEvent(); });
}

void PlayerLevelController::ThrowCamEvent() {
    OnSetCamFollow.raise();
}

void PlayerLevelController::stopLengthTweens() {
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.killTweensOf(object());
    // The length tweens run on the pieces: an absolute length replaces any change still running.
    if (engine::SceneObject* instance = object().childOrNull(0))
        if (auto pieces = findPieces(*instance)) {
            for (engine::SceneObject* piece : pieces->stretch) tweens.killTweensOf(*piece);
            tweens.killTweensOf(*pieces->frontEnd);
            tweens.killTweensOf(*pieces->backEnd);
        }
}

// Sets an absolute length, so running length tweens are stopped first; otherwise they would go on
// pulling the same pieces toward their own targets.
void PlayerLevelController::ChangeScale(int count) {
    stopLengthTweens();
    tweenLength(static_cast<float>(count), 0.5f, false);
}

// Stops no running tweens, unlike ChangeScale, because a gate adds to the present length instead
// of replacing it.
void PlayerLevelController::ChangeScaleRelative(int count) {
    tweenLength(static_cast<float>(count), 0.5f, true);
}

engine::Routine PlayerLevelController::ChangeScaleStart(int count) {
    // The count is fixed by the caller, but the machine is looked up after this wait, so the tween
    // lands on whichever instance is child 0 by then.
    co_await engine::waitSeconds(0.01);
    stopLengthTweens();
    if (engine::SceneObject* instance = object().childOrNull(0))
        log().debug(instance->name() + " " + std::to_string(level));
    tweenLength(static_cast<float>(count), 0.01f, false);
}

void PlayerLevelController::tweenLength(float count, float duration, bool relative) {
    engine::SceneObject* instance = currentInstance();
    if (!instance) return;
    auto pieces = findPieces(*instance);
    if (!pieces) {
        object().logError("PlayerLevelController: the machine " + instance->name() +
                          " lacks its length pieces (child 0 with children 0, 1, 4/0..2, 5, 6)");
        return;
    }
    auto& tweens = engine::TweenSystem::of(runtime());
    // A relative change adds kStretchPerCount for each count, while an absolute one asks for the
    // full scale of that count. The -5 from DecreaseLength therefore takes five such steps off the
    // z scale.
    float scale = relative ? RunnerRules::kStretchPerCount * count : RunnerRules::stretchScale(count);
    // Both end pieces move by the same shift in opposite directions, so the machine grows or
    // shrinks evenly about its middle.
    float shift = RunnerRules::endPieceShift(count);
    // The five stretched pieces and the two ends share one duration and linear easing, which keeps
    // them in step while the length changes.
    for (engine::SceneObject* piece : pieces->stretch)
        tweens.scaleAxis(*piece, Axis::Z, scale, duration).setEase(Ease::Linear).setRelative(relative);
    tweens.moveAxis(*pieces->frontEnd, Axis::Z, shift, duration, engine::Space::Local)
        .setEase(Ease::Linear)
        .setRelative(relative);
    tweens.moveAxis(*pieces->backEnd, Axis::Z, -shift, duration, engine::Space::Local)
        .setEase(Ease::Linear)
        .setRelative(relative);
}

}  // namespace game
