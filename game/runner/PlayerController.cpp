// The runner player's life, its movement, knockback, power and gate buffs.
#include "game/runner/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/Variables.h"
#include "game/runner/GateBuffType.h"
#include "game/runner/RunnerRules.h"
#include "game/ui/GamePlayPanel.h"

namespace game {

void PlayerController::reflect(engine::TypeBuilder<PlayerController>& t) {
    t.field("playerSpeed", &PlayerController::playerSpeed)
        .field("platformLimits", &PlayerController::platformLimits)
        .field("mouseStartPos", &PlayerController::mouseStartPos)
        .field("isGameStarted", &PlayerController::isGameStarted)
        .field("isGamePlayPanelActive", &PlayerController::isGamePlayPanelActive)
        .field("power", &PlayerController::power)
        .field("powerInLevel", &PlayerController::powerInLevel)
        .field("levelEnd", &PlayerController::levelEnd)
        .field("rotateSpeed", &PlayerController::rotateSpeed)
        .field("firstPressPos", &PlayerController::firstPressPos)
        .field("secondPressPos", &PlayerController::secondPressPos)
        .field("currentSwipe", &PlayerController::currentSwipe)
        .field("rb", &PlayerController::rb)
        .field("follower", &PlayerController::follower)
        .field("speed", &PlayerController::speed);
}

// These subscriptions last from creation to destruction, through any disabling in between.
// onDestroy must undo exactly the same pairs.
void PlayerController::onCreate() {
    isGamePlayPanelActive = false;
    GamePlayPanel::OnGamePlayPanelShown.subscribe(this, &PlayerController::SetGameplayPanelVariable);
    GamePlayPanel::OnGamePlayPanelHide.subscribe(this, &PlayerController::UnsetGameplayPanelVariable);
}

void PlayerController::onDestroy() {
    GamePlayPanel::OnGamePlayPanelShown.unsubscribe(this, &PlayerController::SetGameplayPanelVariable);
    GamePlayPanel::OnGamePlayPanelHide.unsubscribe(this, &PlayerController::UnsetGameplayPanelVariable);
}

void PlayerController::onFirstFrame() {
    isGameStarted = false;
    // A missing limit is only reported: pointerSlide tests for it and then moves without bounds.
    if (!platformLimits) object().logError("PlayerController: no platformLimits; the slide is not bounded");
}

// Only the path-follower movement is driven from here; Slide, SlideWithRigidbody, RotatingRun and
// Swipe are separate schemes that do not run from this update.
void PlayerController::onUpdate() {
    if (isGamePlayPanelActive) SlideWithPathFollower();
}

// Looks on the parent only while the handle is empty and remembers what it finds. Returns null
// when there is no parent or the parent carries no follower, so callers must check.
engine::PathFollower* PlayerController::trackFollower() {
    if (!follower)
        if (engine::SceneObject* parent = object().parent())
            follower = parent->getComponent<engine::PathFollower>();
    return follower.get();
}

void PlayerController::setFollowSpeed(float value) {
    if (engine::PathFollower* f = trackFollower())
        f->followSpeed = value;
    else
        object().logError("PlayerController: the parent object carries no PathFollower");
}

void PlayerController::SetPlayerSpeed() {
    if (!playerSpeed) {
        object().logError("PlayerController: no playerSpeed value");
        return;
    }
    setFollowSpeed(playerSpeed->Value);
}

void PlayerController::SetPlayerSpeedZero() {
    setFollowSpeed(0);
}

void PlayerController::SlideWithPathFollower() {
    if (!isGameStarted) {
        isGameStarted = true;
        // The first slide drops any remembered follower and searches again, because the object may
        // have been moved under another parent, as enterMiniGame does with its runner. The
        // starting speed then goes to the right follower.
        follower = nullptr;
        trackFollower();
        SetPlayerSpeed();
    }
    pointerSlide(false, kPixelsPerUnit);
}

// Steps shared by the sliding movements: no sideways move on the frame of touch-down, then the
// finger's travel since the previous frame, clamped to the platform.
void PlayerController::pointerSlide(bool world, float pixelsPerUnit) {
    const engine::Input& in = input();
    float x = in.pointerPosition().x;
    if (!in.pointerDown()) {
        // With no finger on the screen mouseStartPos keeps its old value; the next touch-down
        // overwrites it before it is used.
        if (!in.pointerHeld()) return;
        float dx = x - mouseStartPos;
        engine::SceneObject& o = object();
        if (world) {
            engine::Vec3 p = o.position() + o.right() * (dx / pixelsPerUnit);
            if (platformLimits) p.x = std::clamp(p.x, platformLimits->MinValue, platformLimits->MaxValue);
            o.setPosition(p);
        } else {
            // Works in the parent's space, so the limits are sideways offsets from the track
            // rather than world positions. At 100 pixels per unit, 50 pixels of travel move the
            // player 0.5. The clamp needs MinValue to be no greater than MaxValue.
            engine::Vec3 p = o.localPosition() + engine::Vec3::right() * (dx / pixelsPerUnit);
            if (platformLimits) p.x = std::clamp(p.x, platformLimits->MinValue, platformLimits->MaxValue);
            o.setLocalPosition(p);
        }
    }
    // Reached on touch-down and on each held frame, so the next frame measures only the travel
    // since this one.
    mouseStartPos = x;
}

// Moves forward along world z by itself, without a follower, and clamps the world x. It slides
// faster than the track version: 75 pixels make one unit instead of 100.
void PlayerController::Slide() {
    if (playerSpeed) {
        engine::Vec3 p = object().position();
        p.z += playerSpeed->Value * time().deltaTime();
        object().setPosition(p);
    }
    pointerSlide(true, 75);
}

void PlayerController::SlideWithRigidbody() {
    if (!rb) {
        object().logError("PlayerController: no rb for SlideWithRigidbody");
        return;
    }
    engine::Vec3 v = rb->velocity();
    // Sideways speed is divided by 1.5 on each call, so 3 becomes 2 and the slide dies out once
    // the finger stops pushing. Vertical speed is kept and forward speed is fixed.
    rb->setVelocity({v.x / 1.5f, v.y, 15});
    const engine::Input& in = input();
    float x = in.pointerPosition().x;
    if (in.pointerDown()) {
        mouseStartPos = x;
    } else if (in.pointerHeld()) {
        rb->addForce(engine::Vec3::right() * ((x - mouseStartPos) * 5));
        mouseStartPos = x;
    }
}

void PlayerController::RotatingRun() {
    engine::SceneObject& o = object();
    if (playerSpeed) {
        // Toward one unit ahead, never past it.
        float step = std::min(playerSpeed->Value * time().deltaTime(), 1.0f);
        o.setPosition(o.position() + o.forward() * step);
    }
    const engine::Input& in = input();
    float x = in.pointerPosition().x;
    if (in.pointerDown()) {
        mouseStartPos = x;
    } else if (in.pointerHeld()) {
        float dx = x - mouseStartPos;
        mouseStartPos = x;
        // Brings the finger travel into the shortest turn, from -180 to 180 degrees: 270 becomes
        // -90, and -200 becomes 160.
        float d = std::fmod(dx, 360.0f);
        if (d < 0) d += 360;
        if (d > 180) d -= 360;
        float yaw = o.eulerAngles().y;
        // rotateSpeed acts as a share from 0 to 1: 0.5 with a travel of 40 turns by 20 degrees,
        // and the default 0 does not turn at all. Pitch and roll are reset to zero.
        o.setEulerAngles({0, yaw + std::clamp(rotateSpeed, 0.0f, 1.0f) * d, 0});
    }
}

void PlayerController::Swipe() {
    const engine::Input& in = input();
    if (in.pointerDown()) firstPressPos = in.pointerPosition();
    if (!in.pointerUp()) return;
    secondPressPos = in.pointerPosition();
    engine::Vec2 d = secondPressPos - firstPressPos;
    float length = d.length();
    // A tap with almost no travel gives a zero vector, which avoids dividing by zero and matches
    // none of the directions below.
    currentSwipe = length > 0.00001f ? d / length : engine::Vec2{};
    float x = currentSwipe.x, y = currentSwipe.y;
    // On a unit vector, x between -0.5 and 0.5 means within 30 degrees of vertical. A diagonal
    // such as (0.7, 0.7) fits no test and logs nothing.
    if (y > 0 && x > -0.5f && x < 0.5f) log().debug("up swipe");
    if (y < 0 && x > -0.5f && x < 0.5f) log().debug("down swipe");
    if (x < 0 && y > -0.5f && y < 0.5f) log().debug("left swipe");
    if (x > 0 && y > -0.5f && y < 0.5f) log().debug("right swipe");
}

void PlayerController::KnockbackPlayer(float forceAmount, float time, bool isUsingSpline) {
    auto& tweens = engine::TweenSystem::of(runtime());
    // The tween's callbacks can run after this component is gone, so they hold a handle and check
    // it instead of using a bare pointer.
    engine::Handle<PlayerController> self(this);
    if (!isUsingSpline) {
        tweens.moveAxis(object(), engine::Axis::Z, forceAmount, time).setRelative().onComplete([self] {
            if (self) self->log().debug("Knockback done.");
        });
        return;
    }
    engine::PathFollower* f = trackFollower();
    if (!f) {
        object().logError("PlayerController: no PathFollower to knock back along");
        return;
    }
    if (forceAmount >= RunnerRules::kMaxKnockbackForce)
        log().debug("Too much force for knockback. Setting it to 25f.");
    float p = f->positionPercentage;
    float loss = RunnerRules::knockbackLoss(forceAmount, p);
    // The follower gets its own handle for the same reason, as it can disappear while the tween is
    // still stepping.
    engine::Handle<engine::PathFollower> track(f);
    tweens
        .floatTween(p, p - loss, time,
                    [track](float v) {
                        if (track) track->setPositionPercentageSilently(v);
                    })
        .setTarget(*f)
        .onComplete([self] {
            if (!self) return;
            // Gives back the normal speed, which hitObstacle set to zero before the knockback.
            // Only the spline branch does this.
            self->SetPlayerSpeed();
            self->log().debug("Knockback done.");
        });
}

// Plain average of the four channels, alpha included: alphas of 1 and 0 give 0.5.
engine::Color PlayerController::CalculateColor(engine::Color color1, engine::Color color2) {
    return {(color1.r + color2.r) * 0.5f, (color1.g + color2.g) * 0.5f, (color1.b + color2.b) * 0.5f,
            (color1.a + color2.a) * 0.5f};
}

// Power is derived afresh rather than accumulated, so a direct change to it, such as the health
// subtracted in hitObstacle, is replaced on the next call. A lasting change belongs in
// powerInLevel. Upgrade levels with no stored value count as 0.
void PlayerController::RecalculatePower() {
    power = RunnerRules::playerPower(powerInLevel, Data::GetInt(Data::LevelKey(Data::Press), 0),
                                     Data::GetInt(Data::LevelKey(Data::Power), 0));
}

void PlayerController::UpgradePlayer(GateBuffType buffType, float amount) {
    setFollowSpeed(5);
    switch (buffType) {
        case GateBuffType::Power:
            // Listeners get whole numbers while the level total keeps the fraction: an amount of
            // 3.9 is raised as 3 but adds 3.9 to powerInLevel.
            OnPowerGateBuffAdded.raise(RunnerRules::truncated(amount));
            engine::TweenSystem::of(runtime()).punchScale(object(), {0.25f, 0.25f, 0.25f}, 0.5f, 1, 1);
            break;
        case GateBuffType::Length:
            // PlayerLevelController listens to this event and stretches or shortens the machine by
            // the amount.
            OnLengthGateBuffAdded.raise(RunnerRules::truncated(amount));
            break;
        default:
            log().debug("No buff type found");
            // An unknown type leaves power untouched, though the follow speed has already been
            // set.
            return;
    }
    // Length gates count toward power just as power gates do.
    powerInLevel += amount;
    RecalculatePower();
    OnJellyTextControl.raise(RunnerRules::truncated(power));
}

void PlayerController::DecreaseLength() {
    // Goes through the gate path, so it also takes 5 off powerInLevel and sets the follow speed,
    // besides shortening the machine.
    UpgradePlayer(GateBuffType::Length, -5);
}

}  // namespace game
