#pragma once
// Easing curves: each maps the linear time fraction t in [0, 1] to the progress of a tween.
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1; back and elastic overshoot in
// between. A tween that names no ease uses kDefaultEase (OutQuad: quick start, soft landing).
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

namespace easedetail {
float curve(Ease ease, float t);  // t strictly inside (0, 1)
}

// The eased progress at time fraction t (clamped to [0, 1]). The ends are exact for every curve,
// so a finished tween lands on its end value; the common curves are inlined for tight loops.
inline float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InQuad: return t * t;
        default: return easedetail::curve(ease, t);
    }
}

// The ease's name as registered for content ("Linear", "OutQuad", ...).
std::string_view easeName(Ease ease);

}  // namespace engine
