/*
 * Turns a time fraction into the offset factor of a punch or the height factor of a jump, and
 * picks successive shake directions. The first two depend on their arguments alone; shake
 * directions form a chain, each drawn from the previous one and the caller's random generator.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace engine::tweenshape {

float punch(float t, int vibrato, float elasticity) {
    if (!(t > 0) || t >= 1) return 0;
    const int swings = 2 * std::max(1, vibrato);  // one swing out and one back per oscillation
    // With vibrato 2 there are 4 swings: t = 0.375 gives s = 1.5, so k = 1, amplitude 0.75 and a
    // sine of 1, hence -0.75 * elasticity.
    const float s = t * static_cast<float>(swings);
    const int k = std::min(static_cast<int>(s), swings - 1);
    const float within = s - static_cast<float>(k);
    const float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(swings);
    const float sign = (k % 2 == 0) ? 1.0f : -mathf::clamp01(elasticity);
    return sign * amplitude * std::sin(within * mathf::kPi);
}

float jump(float t, int jumps) {
    if (!(t > 0) || t >= 1) return 0;
    const float n = static_cast<float>(std::max(1, jumps));
    const float u = t * n - std::floor(t * n);
    return 4.0f * u * (1.0f - u);
}

namespace {
Vec3 randomUnit(Random& random) {
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    const float z = random.range(-1.0f, 1.0f);
    const float a = random.range(0.0f, 2.0f * mathf::kPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

Vec3 shakeDirection(Vec3 previous, float randomnessDegrees, Random& random) {
    if (previous.sqrLength() < 1e-12f) return randomUnit(random);
    const Vec3 back = -previous.normalized();
    Vec3 axis = Vec3::cross(back, randomUnit(random));
    // The cross product vanishes when the random vector lies along `back`; up is tried next, then
    // right, so that there is an axis to turn about.
    if (axis.sqrLength() < 1e-8f) axis = Vec3::cross(back, Vec3::up());
    if (axis.sqrLength() < 1e-8f) axis = Vec3::right();
    const float limit = std::fabs(randomnessDegrees);
    const float angle = random.range(-limit, limit);
    return (Quat::axisAngle(axis, angle) * back).normalized();
}

}  // namespace engine::tweenshape
