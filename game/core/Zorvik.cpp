/*
 * Plays haptic pulses, formats numbers and runs two scale animations, all as static functions that
 * look up engine services at the moment of the call. The Vibrate functions all go through pulse,
 * which applies the player's setting and picks typed or plain vibration. The repeating pulse runs
 * as a routine on the GameController and is steered through static fields, so one repetition is
 * tracked for the whole program. The animations hand their second step to a completion callback,
 * which checks that the object still exists.
 */
#include "game/core/Zorvik.h"

#include <cfloat>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"

namespace ZorvikSDK {

using game::Data;

void Zorvik::pulse(engine::HapticKind kind, int plainMs) {
    // Read on every pulse, so switching the setting off silences a running repetition from its
    // next pulse on. Any value other than Enabled counts as off.
    if (Data::GetString(Data::Vibration) != Data::Enabled) return;
    auto* rt = engine::Runtime::currentOrNull();
    auto* haptics = rt ? rt->service<engine::Haptics>() : nullptr;
    if (!haptics) return;  // no haptic hardware in this run
    if (haptics->isSupported())
        haptics->pulse(kind);
    else
        haptics->vibrate(plainMs);
}

void Zorvik::VibrateSoft() {
    pulse(engine::HapticKind::Soft, kSoftMs);
}
void Zorvik::VibrateMedium() {
    pulse(engine::HapticKind::Medium, kStrongMs);
}
void Zorvik::VibrateHard() {
    pulse(engine::HapticKind::Heavy, kStrongMs);
}
void Zorvik::VibrateThreeTimes() {
    // One request: a single Failure pulse, or one plain vibration of kStrongMs where typed pulses
    // are not supported.
    pulse(engine::HapticKind::Failure, kStrongMs);
}
void Zorvik::VibrateAType(engine::HapticKind kind) {
    pulse(kind, kDefaultVibrationMs);
}

void Zorvik::VibrationPerSecond(bool run, VibrationState vibrationType) {
    // Both fields are set before the routine starts because its loop reads them, not arguments of
    // its own.
    vibrateBool = run;
    currentVibrationType = vibrationType;
    auto* rt = engine::Runtime::currentOrNull();
    if (vibrationCoroutine != 0) {
        // A routine that ended with its scene is already gone; stopping it is harmless.
        if (rt) rt->scheduler().stop(vibrationCoroutine);
        vibrationCoroutine = 0;
    }
    auto* host = game::GameController::Instance();
    // The old routine is already stopped here, so a missing host leaves no repetition running.
    if (!host) {
        if (rt) rt->log().error("Zorvik.VibrationPerSecond: no GameController instance to run the pulses on");
        return;
    }
    // Also reached when run is false: the new routine then finds vibrateBool false and ends
    // without a pulse.
    vibrationCoroutine = host->startRoutine(vibrationRoutine());
}

engine::Routine Zorvik::vibrationRoutine() {
    // Flag and type are read afresh each round, so a change to either takes effect after the
    // current one-second wait.
    while (vibrateBool) {
        switch (currentVibrationType) {
            case VibrationState::Soft:
                VibrateSoft();
                break;
            case VibrationState::Medium:
                VibrateMedium();
                break;
            case VibrationState::Hard:
                VibrateHard();
                break;
        }
        co_await engine::waitSeconds(1.0);
    }
}

// Shortens numbers from 1000 up to one decimal and a suffix: 1250 becomes 1.25, then "1.3K".
// Smaller and negative numbers get no suffix and show two decimals unless they are practically
// whole: 12.5 gives "12.50", 3 gives "3".
std::string Zorvik::ConvertNumberToString(float number, bool /*isUI*/) {
    struct Scale {
        float at;
        const char* suffix;
    };
    static constexpr Scale scales[] = {{1000000000.0f, "B"}, {1000000.0f, "M"}, {1000.0f, "K"}};
    for (const Scale& s : scales) {
        if (!(number >= s.at)) continue;  // NaN falls through to the plain form
        std::string text = game::NumberFormat::fixed(number / s.at, 1) + s.suffix;
        // With one decimal, ".0" can only stand right before the one-letter suffix, so the two
        // characters starting three from the end are the ones to drop: "2.0M" becomes "2M".
        if (text.find(".0") != std::string::npos) text.erase(text.size() - 3, 2);
        return text;
    }
    float n = std::nearbyint(number);  // ties to even under the default rounding mode
    // The tolerance grows with the number, about a millionth of it. The tiny floor matters for 0:
    // without it the strict comparison would be 0 < 0, and zero would print as "0.00".
    float tolerance = std::max(0.000001f * std::max(std::fabs(number), std::fabs(n)), 8 * FLT_TRUE_MIN);
    return game::NumberFormat::fixed(number, std::fabs(n - number) < tolerance ? 0 : 2);
}

void Zorvik::ObjectBounce(engine::SceneObject& bounceObject, engine::Vec3 startScale, float totalTime,
                          float changeAmount) {
    auto* tweens = engine::Runtime::current().service<engine::TweenSystem>();
    if (!tweens) {
        bounceObject.logError("cannot bounce: the run has no tween system");
        return;
    }
    tweens->killTweensOf(bounceObject);
    // Must come before the tween is created, since scale takes the current scale as its start.
    // With the kill above, a bounce that interrupts another begins at startScale and not at a
    // half-grown size.
    bounceObject.setLocalScale(startScale);
    engine::Handle<engine::SceneObject> target(&bounceObject);
    // With startScale 1, changeAmount 1.2 and totalTime 0.4, the object grows to 1.2 in 0.2
    // seconds and returns to 1 in the next 0.2.
    tweens->scale(bounceObject, startScale * changeAmount, totalTime / 2)
        .onComplete([tweens, target, startScale, totalTime] {
            if (auto* o = target.get()) tweens->scale(*o, startScale, totalTime / 2);
        });
}

void Zorvik::ObjectScaleToZero(engine::SceneObject& scaleObject, float time, bool shouldDestroy,
                               bool shouldKillTweens) {
    auto& rt = engine::Runtime::current();
    auto* tweens = rt.service<engine::TweenSystem>();
    if (!tweens) {
        scaleObject.logError("cannot scale to zero: the run has no tween system");
        return;
    }
    if (shouldKillTweens) tweens->killTweensOf(scaleObject);
    // A handle, not a reference, goes into the callback because the object may be destroyed while
    // the tween runs.
    engine::Handle<engine::SceneObject> target(&scaleObject);
    // Shrinks to a thousandth rather than to exact zero; switching the object off afterwards is
    // what makes it vanish.
    tweens->scale(scaleObject, {0.001f, 0.001f, 0.001f}, time).onComplete([target, shouldDestroy] {
        auto* o = target.get();
        if (!o) return;
        o->setActive(false);
        if (shouldDestroy) {
            engine::Runtime::current().log().debug("Object " + o->name() +
                                                   " is destroyed using ObjectScaleToZero()");
            o->destroy();
        }
    });
}

std::string Zorvik::toText(int v) {
    return game::NumberFormat::plain(v);
}
std::string Zorvik::toText(float v) {
    return game::NumberFormat::plain(v);
}
std::string Zorvik::toText(engine::Vec3 v) {
    using game::NumberFormat::plain;
    return "(" + plain(v.x) + ", " + plain(v.y) + ", " + plain(v.z) + ")";
}

}  // namespace ZorvikSDK
