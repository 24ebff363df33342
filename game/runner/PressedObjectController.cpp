/*
 * Holds an object's power, colours its label by whether the player can press it, and flattens its
 * bones during a press. Objects tagged Cube listen for two events: an upgrade rewrites the label
 * and compares against the level's starting power, while the player's event brings the level to
 * compare with. Press starts a coroutine that works through the bones in list order, then hides
 * the object or stops its spring.
 */
#include "game/runner/PressedObjectController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRules.h"
#include "game/ui/UpgradeButtonController.h"

namespace game {

namespace {

bool isCube(const engine::SceneObject& o) {
    return o.compareTag("Cube");
}

}  // namespace

void PressedObjectController::onEnable() {
    // Only objects tagged Cube subscribe, so other pressed objects never react to these events.
    if (!isCube(object())) return;
    UpgradeButtonController::OnUpgraded.subscribe(this, &PressedObjectController::ChangeText);
    PlayerController::OnJellyTextControl.subscribe(this, &PressedObjectController::ChangeTextColor);
}

void PressedObjectController::onDisable() {
    // The cube is retagged when it is pressed: what it subscribed to goes whatever its tag is now.
    UpgradeButtonController::OnUpgraded.unsubscribe(this, &PressedObjectController::ChangeText);
    PlayerController::OnJellyTextControl.unsubscribe(this, &PressedObjectController::ChangeTextColor);
}

void PressedObjectController::ChangeText() {
    if (!isCube(object())) return;
    engine::SceneObject* label = object().child(2);
    if (!label) return;
    if (auto* text = label->getComponent<engine::SceneText>())
        text->setText("Level " + NumberFormat::plain(power));
    ChangeTextColor(RunnerRules::startPower(Data::GetInt(Data::LevelKey(Data::Press), 0),
                                            Data::GetInt(Data::LevelKey(Data::Power), 0)));
}

void PressedObjectController::ChangeTextColor(int level) {
    engine::SceneObject* label = object().childOrNull(2);
    auto* text = label ? label->getComponent<engine::SceneText>() : nullptr;
    if (!text) return;
    // The margin of 10 counts in the player's favour: at level 5 a cube of power 15 is green and
    // one of 16 is red.
    bool pressable = RunnerRules::canPress(power, static_cast<float>(level));
    text->color = pressable ? engine::Color::green() : engine::Color::red();
}

void PressedObjectController::Press(float percentage, engine::Vec3 target, float speed) {
    startRoutine(PressCoroutine(percentage, target, speed));
}

engine::Routine PressedObjectController::PressCoroutine(float percentage, engine::Vec3 /*target*/,
                                                        float speed) {
    const int n = RunnerRules::squashedSegments(percentage);
    // The divisor is the unrounded segment count, and n > 0 keeps it from being 0. For a
    // percentage of 0.5 and speed 1, five steps of 0.24 seconds make 1.2, the time MoveJellyObject
    // takes for its slide.
    const float step = n > 0 ? speed * 1.2f / (percentage * RunnerRules::kSegments) : 0;
    auto& tweens = engine::TweenSystem::of(runtime());
    for (int i = 0; i < n; ++i) {
        if (static_cast<std::size_t>(i) >= bones.size() || !bones[static_cast<std::size_t>(i)]) {
            object().logError("PressedObjectController: bone " + std::to_string(i) + " is missing");
            // A missing bone ends the squashing only; the closing step after the loop still runs.
            break;
        }
        engine::SceneObject& bone = *bones[static_cast<std::size_t>(i)];
        engine::Handle<engine::SceneObject> handle(&bone);
        tweens.scaleAxis(bone, engine::Axis::Z, 0.01f, step).setEase(engine::Ease::Linear);
        tweens.scaleAxis(bone, engine::Axis::Y, 0.01f, step)
            .setEase(engine::Ease::Linear)
            .onComplete([handle] {
                if (handle) handle->setActive(false);
            });
        // Waiting one step per bone is what makes the segments go one after another.
        co_await engine::waitSeconds(step);
    }
    // The exact comparison works because pressPercentage clamps a full press to exactly 1.
    if (percentage == 1) {
        object().setActive(false);
    } else if (auto* spring = object().getComponent<engine::SpringBone>()) {
        spring->setEnabled(false);
    }
}

void PressedObjectController::reflect(engine::TypeBuilder<PressedObjectController>& t) {
    t.field("power", &PressedObjectController::power)
        .field("pressedVersion", &PressedObjectController::pressedVersion)
        .field("bones", &PressedObjectController::bones);
}

}  // namespace game
