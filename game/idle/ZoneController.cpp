/*
 * Drives a zone through two stages held in gateTween and gateCoroutine: a tween that empties the
 * ring, then the routine of the derived zone. Entering starts the tween, and its completion calls
 * startWorking, which starts the routine. Entering again or leaving goes through stopWorking,
 * which ends whichever stage is under way and clears both members.
 */
#include "game/idle/ZoneController.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/IdlePlayerController.h"

namespace game {

// The ring and the tween are exposed through accessors: the sprite stores a fraction rather than
// degrees, and the tween appears as a plain on/off value.
void ZoneController::reflect(engine::TypeBuilder<ZoneController>& t) {
    t.field("isZoneEnabled", &ZoneController::isZoneEnabled)
        .field("detectedPlayer", &ZoneController::detectedPlayer)
        .field("zoneSpriteRenderer", &ZoneController::zoneSpriteRenderer)
        .field("gateCoroutine", &ZoneController::gateCoroutine)
        .property("ringArc", &ZoneController::ringArc, &ZoneController::setRingArc)
        .property("gateTween", &ZoneController::ringRunning, &ZoneController::setRingRunning);
}

bool ZoneController::requireRing() const {
    if (zoneSpriteRenderer) return true;
    object().logError(typeName() + ": no zoneSpriteRenderer (the ring)");
    return false;
}

float ZoneController::ringArc() const {
    return zoneSpriteRenderer ? zoneSpriteRenderer->arc * kWholeRing : 0.0f;
}

// 90 degrees is stored as an arc of 0.25.
void ZoneController::setRingArc(float degrees) {
    if (requireRing()) zoneSpriteRenderer->arc = degrees / kWholeRing;
}

// Only false has an effect. Starting a ring needs a character, which only TriggerEnterWithPlayer
// receives.
void ZoneController::setRingRunning(bool on) {
    if (!on && gateTween.isActive()) gateTween.kill(false);
}

IdlePlayerController* ZoneController::playerOf(engine::SceneObject& player) const {
    auto* p = player.getComponent<IdlePlayerController>();
    if (!p) object().logError(typeName() + ": " + player.path() + " has no IdlePlayerController");
    return p;
}

void ZoneController::TriggerEnterWithPlayer(engine::SceneObject& player) {
    // A second contact beginning before the first ended (another collider of the character) must
    // not start a second ring and a second routine beside the first.
    stopWorking();
    detectedPlayer = &player;
    isZoneEnabled = true;
    ArcadeIdleGameController* game = ArcadeIdleGameController::require(*this);
    if (!game || !requireRing()) return;
    // Counts down from the arc as it stands, since stopWorking does not refill it. The tween is
    // speed based, so a second contact at 90 degrees has a quarter of the full wait left.
    float f = ringArc();
    // The callbacks hold handles instead of raw pointers, so they can tell when the zone or the
    // character is gone by the time they run.
    engine::Handle<ZoneController> self(this);
    engine::Handle<engine::SceneObject> who(&player);
    gateTween = engine::TweenSystem::of(runtime())
                    .floatTween(f, 0, game->zoneFillSpeed,
                                [self](float v) {
                                    if (self) self->setRingArc(v > 0 ? v : 0);
                                })
                    .setSpeedBased()
                    .setEase(engine::Ease::Linear)
                    .setTarget(*this)
                    .onComplete([self, who] {
                        if (self) self->startWorking(who);
                    });
}

// The tween has finished, so its handle is dropped first. The id of the new routine is kept
// because stopWorking needs it to end the work.
void ZoneController::startWorking(engine::Handle<engine::SceneObject> player) {
    gateTween = {};
    if (!player) return;
    IdlePlayerController* p = playerOf(*player);
    if (!p) return;
    gateCoroutine = startRoutine(BehaviourCoroutine(engine::Handle<IdlePlayerController>(p)));
}

void ZoneController::TriggerExitWithPlayer() {
    detectedPlayer = nullptr;
    isZoneEnabled = false;
    // Stopping comes before refilling; a tween still running would overwrite the whole ring with
    // its own next value.
    stopWorking();
    setRingArc(kWholeRing);
}

// Killing with false skips completion, so startWorking does not run for a ring that was cut short.
// A gateCoroutine of 0 means no routine is running.
void ZoneController::stopWorking() {
    if (gateTween.isActive()) gateTween.kill(false);
    gateTween = {};
    if (gateCoroutine) stopRoutine(gateCoroutine);
    gateCoroutine = 0;
}

}  // namespace game
