/*
 * Computes the easing curves that evaluateEase does not inline, and names them. Most families
 * start from one "in" or "out" shape: the opposite direction is 1 - f(1 - t), and inOut joins two
 * half-size copies. evaluateEase deals with the ends before calling curve, so the formulas here
 * mostly need to be right strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

using mathf::kPi;

// Sets how far the back curves overshoot: inBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// inOut halves its curve, which would halve the dip too. The larger constant takes inBackInOut
// down to about -0.2, so the halved curve still dips by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness that meet at height 1, at t = 1/d, 2/d and 2.5/d. Each
// later one is shifted to its own centre and raised to its low point: t = 0.5 falls in the second,
// 0.045 left of its centre, and gives 0.7656.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine of period 0.3 around 1, its swing shrinking as 2^(-10t). The formula would end at about
// 1.0005, so the guard is what makes the end exactly 1.
float outElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// In-out form of a family from its "in" curve: the first half speeds up, the second mirrors it.
template <class In>
float inOut(float t, In in) {
    // With a square curve, t = 0.25 gives 0.25 / 2 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPower(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float outPower(float t, int n) { return 1 - inPower(1 - t, n); }

// The power alone would give 2^-10, about 0.001, at t = 0, hence the separate case.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float inCirc(float t) { return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t)); }
float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float inBackInOut(float t) { return (kBackInOut + 1) * t * t * t - kBackInOut * t * t; }
float inElastic(float t) { return 1 - outElastic(1 - t); }
float inBounce(float t) { return 1 - outBounce(1 - t); }

float evaluate(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inPower(t, 2);
        case Ease::OutQuad: return outPower(t, 2);
        case Ease::InOutQuad: return inOut(t, [](float x) { return inPower(x, 2); });
        case Ease::InCubic: return inPower(t, 3);
        case Ease::OutCubic: return outPower(t, 3);
        case Ease::InOutCubic: return inOut(t, [](float x) { return inPower(x, 3); });
        case Ease::InQuart: return inPower(t, 4);
        case Ease::OutQuart: return outPower(t, 4);
        case Ease::InOutQuart: return inOut(t, [](float x) { return inPower(x, 4); });
        case Ease::InQuint: return inPower(t, 5);
        case Ease::OutQuint: return outPower(t, 5);
        case Ease::InOutQuint: return inOut(t, [](float x) { return inPower(x, 5); });
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return 1 - inExpo(1 - t);
        case Ease::InOutExpo: return inOut(t, inExpo);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return 1 - inCirc(1 - t);
        case Ease::InOutCirc: return inOut(t, inCirc);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return 1 - inBack(1 - t);
        case Ease::InOutBack: return inOut(t, inBackInOut);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOut(t, inElastic);
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, inBounce);
    }
    // Reached only by a value outside the enum, which then runs as linear; easeName falls back the
    // same way.
    return t;
}

// Indexed by the enum's value, so the names must stay in the order of Ease.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad",  "InCubic",   "OutCubic",     "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",   "InQuint",    "OutQuint",  "InOutQuint",   "InSine",
    "OutSine",   "InOutSine",  "InExpo",       "OutExpo",    "InOutExpo", "InCirc",       "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",   "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

float easedetail::curve(Ease ease, float t) { return evaluate(ease, t); }

std::string_view easeName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace engine
