// The runner player's pressing: a cube tips into the machine, is squashed while the roller turns
// and a sheet in its colour slides out for the band; a cube too strong is spat out and thrown.
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SpringBone.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"
#include "game/runner/BodyRenderer.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PressedObjectController.h"
#include "game/runner/PressedObjectMovement.h"
#include "game/runner/RunnerRules.h"

namespace game {

namespace {

using engine::Axis;
using engine::Ease;
using engine::Handle;
using engine::SceneObject;
using engine::Space;

// The pressed object tips into the machine's mouth.
const engine::Vec3 kTippedAngles{0, 270, 320};

// Both lambdas hold the renderer by reference, so it has to live as long as the tween; r is also
// passed as the tween's target.
void tweenColor(engine::TweenSystem& tweens, engine::Renderer& r, engine::Color to, float duration) {
    tweens.to<engine::Color>(
        r, [&r] { return r.material().color; }, [&r](engine::Color c) { r.material().color = c; }, to,
        duration);
}

// A float tween that writes a renderer's main texture offset as (0, value).
engine::Tween offsetTween(engine::TweenSystem& tweens, engine::Renderer& r, float from, float to,
                          float duration) {
    // Only y is driven and x is reset to 0 on each write, so an x offset set elsewhere on this
    // material would be lost.
    return tweens.floatTween(from, to, duration,
                             [&r](float v) {
                                 r.material().mainTextureOffset = {0, v};
                             })
        .setTarget(r);
}

// Into the machine's mouth, in the holder's local frame.
void slideIntoMouth(engine::TweenSystem& tweens, SceneObject& o) {
    // The three targets are local positions, so the object must already have its new parent when
    // this is called.
    tweens.moveAxis(o, Axis::X, -0.365f, 0.1f, Space::Local).setEase(Ease::Linear);
    tweens.moveAxis(o, Axis::Z, 0, 0.1f, Space::Local).setEase(Ease::Linear);
    tweens.moveAxis(o, Axis::Y, 0.65f, 0.1f, Space::Local).setEase(Ease::Linear);
}

}  // namespace

SceneObject* PlayerController::machine() const {
    return object().child(0);
}

// The enumerator's value is used as the child index, so the order of the machine's children and
// the order of MachinePart have to change together. Callers get null when there is no machine and
// must test for it.
SceneObject* PlayerController::machinePart(MachinePart part) const {
    SceneObject* m = machine();
    return m ? m->child(static_cast<std::size_t>(part)) : nullptr;
}

void PlayerController::setParticle(MachineParticle particle, bool on) {
    SceneObject* particles = machinePart(MachinePart::Particles);
    if (SceneObject* p = particles ? particles->child(static_cast<std::size_t>(particle)) : nullptr)
        p->setActive(on);
}

void PlayerController::PlaySparkleParticles() {
    setParticle(MachineParticle::Sparkle, true);
}

void PlayerController::PlaySmokeParticles() {
    setParticle(MachineParticle::Smoke, true);
}

void PlayerController::StopParticles() {
    setParticle(MachineParticle::Sparkle, false);
    setParticle(MachineParticle::Smoke, false);
}

// Starts one press: it checks the parts, creates the sheet under the machine, tips the cube and
// then hands over to three timed flows. PressedObjectRotate runs the roller and strip, pressSheet
// brings the sheet out, and MoveJellyObject carries the cube out. The squashing itself is done by
// the cube's own Press.
void PlayerController::PressMovements(SceneObject& other, float percetage) {
    const float p = percetage;
    auto* pressed = other.requireComponent<PressedObjectController>();
    SceneObject* mach = machine();
    SceneObject* roller = machinePart(MachinePart::Roller);
    engine::Renderer* rollerLook = roller ? roller->requireComponent<engine::MeshRenderer>() : nullptr;
    engine::Renderer* otherLook = bodyRenderer(other);
    // These checks come before the first change to the scene, so a press that cannot run leaves
    // the cube, the roller and the speed as they were.
    if (!pressed || !mach || !rollerLook || !otherLook) return;
    if (!pressed->pressedVersion) {
        other.logError("PressedObjectController: no pressedVersion template for the sheet");
        return;
    }
    // At the level end the sheet takes its colour from the object's material slot 1 instead of its
    // main material; without that slot the press is given up here.
    const engine::Material* otherLevelEndMaterial = levelEnd ? otherLook->materialAt(1) : nullptr;
    if (levelEnd && !otherLevelEndMaterial) return;

    auto& tweens = engine::TweenSystem::of(runtime());
    SceneObject* sheet = pressed->pressedVersion->instantiate(
        *object().scene(), object().position() + engine::Vec3{0, 0.35f, 0}, other.rotation(), mach);
    if (!sheet) return;
    auto* move = sheet->requireComponent<PressedObjectMovement>();
    engine::Renderer* sheetLook = bodyRenderer(*sheet);
    // The sheet is already in the scene at this point, so it has to be removed before giving up.
    if (!move || !sheetLook) {
        sheet->destroy();
        return;
    }
    const float s = levelEnd ? 0.35f : speed;  // the press timings use the speed as step 5 leaves it

    // The cube may be gone by the time the quarter-second tip ends, so the callback holds a handle
    // and squashes only a cube that still exists.
    Handle<PressedObjectController> pressedHandle(pressed);
    const engine::Vec3 playerPosition = object().position();
    tweens.rotate(other, kTippedAngles, 0.25f).onComplete([pressedHandle, p, playerPosition, s] {
        if (pressedHandle) pressedHandle->Press(p, playerPosition, s);
    });
    tweens.rotate(*sheet, {0, 270, 270}, 0.05f);
    move->percentage = p;
    engine::Color color = otherLook->material().color;
    if (levelEnd) {
        if (SceneObject* label = other.child(2)) label->setActive(false);
        // The member has to be set before PressedObjectRotate and MoveJellyObject are called
        // below, because they take their durations from speed and not from s.
        speed = 0.35f;
        color = otherLevelEndMaterial->color;
    }
    sheetLook->material().color = color;
    roller->setActive(true);
    move->jellyObj = &other;
    tweenColor(tweens, *rollerLook, otherLook->material().color, 1.5f);
    PressedObjectRotate(other, 1);
    // The new parent comes before the slide, whose target is a position local to the machine.
    other.setParent(mach, true);
    slideIntoMouth(tweens, other);

    startRoutine(pressSheet(sheet, sheetLook, p, s));
    MoveJellyObject(other, p);
}

// The sheet waits under the roller, is flattened and slides out of the machine; then it leaves:
// onto the band during the run, or lifted and paid as money at the level end.
engine::Routine PlayerController::pressSheet(Handle<SceneObject> sheet, Handle<engine::Renderer> look,
                                             float p, float s) {
    auto& tweens = engine::TweenSystem::of(runtime());
    // The setter is empty, so this tween moves nothing and serves as a wait of s * 0.85: the delay
    // of 0.25 plus the run of 0.6. With s at 0.35 that is about 0.3 seconds.
    co_await tweens.floatTween(0, p * -0.5f, s * 0.6f, {}).setDelay(s * 0.25f).setTarget(*sheet);
    // The sheet can disappear during a wait, so the handles are tested again after it.
    if (!look) co_return;
    const float pressLevel = static_cast<float>(Data::GetInt(Data::LevelKey(Data::Press), 0));
    // The sheet's z scale grows with the saved press level: 0.41 at level 0, 0.46 at level 5.
    tweens.scaleAxis(*sheet, Axis::Z, 0.01f * pressLevel + 0.41f, 0.01f);
    // The slide and the texture scroll below share one delay and one duration, so they run in step
    // and awaiting the scroll covers both.
    tweens.moveAxis(*sheet, Axis::Y, -1, s * 0.6f, Space::Local).setEase(Ease::Linear).setDelay(s * 0.75f);
    co_await offsetTween(tweens, *look, -0.5f, -1, s * 0.6f).setDelay(s * 0.75f);
    if (!sheet) co_return;
    // The sheet leaves the machine's hierarchy first, otherwise the moves that follow would still
    // be carried along with the player.
    sheet->setParent(nullptr, true);
    // levelEnd is read now, after the waits, while s was fixed when the press began.
    if (!levelEnd) {
        if (auto* move = sheet->getComponent<PressedObjectMovement>()) move->MoveToBand();
        co_return;
    }
    co_await tweens.moveAxis(*sheet, Axis::Y, 0.5f, 0.5f).setEase(Ease::Linear);
    if (GameController* game = GameController::Instance())
        game->Collect(*sheet, 1, true, true);
    else
        sheet->logError("no GameController to pay the pressed sheet to");
}

// Carries the cube out of the machine, both after a press and after a refusal; the row from
// pressExit decides the distance and what happens at the end. For p = 0.6 and speed 0.35 the
// factor is 1.75, so the cube moves 1.05 along local x and 1.05 down in 0.42 seconds.
void PlayerController::MoveJellyObject(SceneObject& other, float percetage) {
    const float p = percetage;
    log().debug(NumberFormat::plain(p));
    auto exit = RunnerRules::pressExit(p);
    // For a percentage of 0 or less nothing is started, so the cube is not released and the
    // follower's speed is not touched either.
    if (!exit) return;
    if (exit->smoke) PlaySmokeParticles();
    auto& tweens = engine::TweenSystem::of(runtime());
    const float duration = speed * 1.2f;
    const float distance = p * exit->distanceFactor;
    Handle<SceneObject> target(&other);
    Handle<PlayerController> self(this);
    tweens.moveAxis(other, Axis::X, distance, duration, Space::Local).setRelative().setEase(Ease::Linear);
    // Both axis moves have the same duration, so the end of this one stands for the end of the
    // whole slide.
    tweens.moveAxis(other, Axis::Y, -distance, duration, Space::Local)
        .setRelative()
        .setEase(Ease::Linear)
        .onComplete([self, target, p, exitRow = *exit] {
            if (!self || !target) return;
            // The row's hideIndicator flag doubles as detachFirst, so presses below one half
            // detach the cube before the speed is restored.
            self->releasePressed(*target, p, exitRow.hideIndicator);
            // Rows for less than a full press are thrown: the body goes over to physics and gets
            // an upward velocity of 7, with gravity bringing it down again. A full press skips
            // this, as PressCoroutine switches that cube off.
            if (exitRow.thrown) {
                if (auto* body = target->getComponent<engine::Rigidbody>()) {
                    body->isKinematic = false;
                    body->useGravity = true;
                    body->setVelocity({0, 7, 0});
                }
            }
            if (exitRow.stopParticles) self->StopParticles();
            if (exitRow.hideIndicator)
                if (SceneObject* indicator = self->machinePart(MachinePart::Indicator))
                    indicator->setActive(false);
        });
}

void PlayerController::releasePressed(SceneObject& other, float /*percentage*/, bool detachFirst) {
    if (detachFirst) other.setParent(nullptr, true);
    engine::PathFollower* f = trackFollower();
    // A follower standing at 0 stays stopped; only a moving one is set to 5.
    if (f && f->followSpeed != 0) f->followSpeed = 5;
    if (!detachFirst) other.setParent(nullptr, true);
}

// Takes only the colour from the cube and does not turn it. A copy of the machine's sheet template
// is coloured and passed to rollStrip, which animates and removes it. rotateSpeed multiplies the
// durations, so a larger value makes the effect slower.
void PlayerController::PressedObjectRotate(SceneObject& other, float rotateSpeed) {
    const float r = rotateSpeed;
    SceneObject* mach = machine();
    SceneObject* roller = machinePart(MachinePart::Roller);
    SceneObject* stripTemplate = machinePart(MachinePart::SheetTemplate);
    engine::Renderer* source = bodyRenderer(other);
    engine::Renderer* rollerLook = roller ? roller->requireComponent<engine::MeshRenderer>() : nullptr;
    if (!mach || !stripTemplate || !source || !rollerLook) return;
    // The template is checked before it is copied, so a template without its strip adds nothing to
    // the scene.
    if (!stripTemplate->childOrNull(0)) {
        stripTemplate->logError("is the machine's sheet template but has no child 0 (the scrolling strip)");
        return;
    }
    SceneObject* strip = object().scene()->instantiate(*stripTemplate, stripTemplate->position(),
                                                       stripTemplate->rotation(), mach);
    SceneObject* stripInner = strip->childOrNull(0);
    auto* stripLook = strip->requireComponent<engine::SkinnedMeshRenderer>();
    auto* innerLook = stripInner ? stripInner->requireComponent<engine::MeshRenderer>() : nullptr;
    if (!stripLook || !innerLook) {
        strip->destroy();
        return;
    }
    auto& tweens = engine::TweenSystem::of(runtime());
    const engine::Color color = source->material().color;
    tweenColor(tweens, *stripLook, color, r * 1.5f);
    innerLook->material().color = color;

    startRoutine(rollStrip({strip, stripLook, innerLook, roller, rollerLook}, r));
}

// The roller turns back to its start; then the strip scrolls out under it in the pressed colour
// while the roller turns on, and scrolls on out of sight before it is removed.
engine::Routine PlayerController::rollStrip(StripParts parts, float r) {
    auto& tweens = engine::TweenSystem::of(runtime());
    // The speed is copied once, so a change during the waits cannot put the later steps out of
    // time with each other. With speed 0.35 and r = 1 the first turn takes 0.175 seconds and each
    // scroll about 0.44.
    const float s = speed;
    const float roll = s * 1.25f * r;
    co_await tweens.rotate(*parts.roller, {0, 0, 0}, s * 0.5f * r, Space::Local).setEase(Ease::Linear);
    if (!parts.strip || !parts.look || !parts.inner) co_return;
    parts.strip->setActive(true);
    parts.inner->object().setActive(true);
    // When this scroll ends the roller goes back to white and the inner strip is hidden, while the
    // outer strip still has its second scroll to do.
    offsetTween(tweens, *parts.inner, 0.36f, -0.56f, roll)
        .onComplete([rollerLook = parts.rollerLook, inner = parts.inner] {
            if (rollerLook) rollerLook->material().color = engine::Color::white();
            if (inner) inner->object().setActive(false);
        });
    engine::SkinnedMeshRenderer* look = parts.look.get();
    tweens.floatTween(0, 70, roll, [look](float w) { look->setBlendShapeWeight(0, w); }).setTarget(*look);
    engine::Tween scrollOut = offsetTween(tweens, *look, -0.5f, -1, roll);
    // The roller's turn lasts 0.6125 against the scroll's 1.25, so it stops about halfway through
    // the scroll.
    if (parts.roller)
        tweens
            .rotate(*parts.roller, {0, 0, -245}, s * 0.6125f * r, Space::Local, engine::RotateMode::Beyond360)
            .setEase(Ease::Linear);
    co_await scrollOut;
    // This carries on from the offset where the first scroll stopped and covers the same 0.5 in
    // the same time, so the strip shows no jump or change of pace.
    co_await offsetTween(tweens, *parts.look, -1, -1.5f, roll);
    if (parts.strip) parts.strip->destroy();
}

// Refuses a cube: it tips into the mouth, the player shakes for 1.2 seconds, and the cube is
// thrown back out. Here the cube becomes a child of the player itself, not of the machine as in a
// press, so the slide's local targets count from the player.
void PlayerController::CantPressBigObjects(SceneObject& other) {
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.rotate(other, kTippedAngles, 0.25f);
    if (SceneObject* indicator = machinePart(MachinePart::Indicator)) indicator->setActive(true);
    Handle<SceneObject> target(&other);
    Handle<PlayerController> self(this);
    tweens.shakeRotation(object(), 1.2f, {10, 10, 10}, 10, 90, true).onComplete([self, target] {
        if (target)
            if (auto* spring = target->getComponent<engine::SpringBone>()) spring->setEnabled(false);
        if (self) self->setFollowSpeed(5);
    });
    other.setParent(&object(), true);
    slideIntoMouth(tweens, other);
    // A metal cube also costs length, after a delay of 1. The sparkle needs no stop here, as the
    // end of MoveJellyObject's slide turns both particle effects off.
    if (other.compareTag("MetalCube")) {
        invoke("DecreaseLength", 1, [this] { DecreaseLength(); });
        PlaySparkleParticles();
    }
    // The fixed 0.05 selects the last row of pressExit whatever the real powers are: the cube
    // moves 0.05 * 4 = 0.2, is thrown, and the indicator switched on above goes off again.
    MoveJellyObject(other, 0.05f);
}

}  // namespace game
