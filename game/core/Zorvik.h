/*
 * Offers static helpers that share one set of static fields, so there is no object to create or
 * own. The public vibration calls lead to the private pulse, while VibrationPerSecond drives
 * vibrationRoutine through the three fields below. The collection helpers are templates that work
 * on whatever a range-based for loop accepts.
 */
#pragma once
// The studio's utility kit: haptic pulses that respect the "Vibration" setting, a repeating
// once-per-second pulse, the compact K/M/B money text, two scale tweens and collection tests.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
// Declared without its enumerators, which is enough to pass it by value because a scoped enum has
// int as its default underlying type.
enum class HapticKind;
}  // namespace engine

namespace ZorvikSDK {

class Zorvik {
  public:
    enum class VibrationState : std::int32_t { Soft = 0, Medium = 1, Hard = 2 };

    // Plain-vibration lengths where typed pulses are not offered.
    static constexpr int kSoftMs = 50;
    static constexpr int kStrongMs = 100;
    // What VibrateAType plays without typed pulses: the device's usual default length.
    static constexpr int kDefaultVibrationMs = 400;

    // The running routine reads this before each pulse; setting it to false ends the repetition
    // after the current wait.
    static inline bool vibrateBool = false;
    // 0 means there is no routine to stop. The id of a routine that ended by itself stays here
    // until the next VibrationPerSecond call.
    static inline engine::RoutineId vibrationCoroutine = 0;
    static inline VibrationState currentVibrationType = VibrationState::Soft;

    static void VibrateSoft();
    static void VibrateMedium();
    static void VibrateHard();
    static void VibrateThreeTimes();
    static void VibrateAType(engine::HapticKind kind);
    static void VibrationPerSecond(bool run, VibrationState vibrationType);

    // isUI has no effect on the text.
    static std::string ConvertNumberToString(float number, bool isUI);

    static void ObjectBounce(engine::SceneObject& bounceObject, engine::Vec3 startScale, float totalTime,
                             float changeAmount);
    static void ObjectScaleToZero(engine::SceneObject& scaleObject, float time, bool shouldDestroy,
                                  bool shouldKillTweens);

    template <class C, class M>
    static bool Contains(const C& collection, const M& member) {
        for (const auto& e : collection)
            if (e == member) return true;
        return false;
    }
    // Logs one debug line per element and does nothing without a runtime. The element type must
    // fit one of the private toText overloads, or the call does not compile.
    template <class C>
    static void PrintArray(const C& collection) {
        auto* rt = engine::Runtime::currentOrNull();
        if (!rt) return;
        for (const auto& e : collection) rt->log().debug(toText(e));
    }
    // Compares squared distances to save a square root, so points closer than about 0.00001 units
    // match: a gap of 0.000005 does, 0.00002 does not.
    template <class C>
    static bool Vector3Contains(const C& tmpArray, engine::Vec3 tmpVector) {
        for (const auto& v : tmpArray)
            if ((v - tmpVector).sqrLength() < 9.99999944e-11f) return true;
        return false;
    }
    // Takes Vec3 values and compares z along with x and y.
    template <class C>
    static bool Vector2Contains(const C& tmpArray, engine::Vec3 tmpVector) {
        return Vector3Contains(tmpArray, tmpVector);
    }

  private:
    static void pulse(engine::HapticKind kind, int plainMs);
    static engine::Routine vibrationRoutine();
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(const char* s) { return s; }
    static std::string toText(int v);
    static std::string toText(float v);
    static std::string toText(engine::Vec3 v);
};

}  // namespace ZorvikSDK
