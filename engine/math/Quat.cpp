/*
 * Builds rotations from an axis, Euler angles or a view direction, and converts, blends and
 * compares them. `euler` and `eulerAngles` are a pair: both assume the order y * x * z, so a
 * change to one must be mirrored in the other. The rest relies on unit length, which `normalized`
 * restores.
 */
#include "engine/math/Quat.h"

#include <cmath>

namespace engine {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    Vec3 a = axis.normalized();
    // Quaternions store half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    float h = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to divide by, so the identity is returned.
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
    float m12 = 2 * (y * z - w * x);  // row 1, column 2 = -sin(pitch)
    // Rounding can push the value just past 1, where `asin` would return NaN.
    float sx = mathf::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Reached within about 0.26 degrees of straight up or down, where yaw and roll turn about the
    // same axis.
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        // Gimbal lock: fold roll into yaw.
        float m20 = 2 * (x * z - w * y);
        float m00 = 1 - 2 * (y * y + z * z);
        ey = std::atan2(-m20, m00);
        ez = 0;
    } else {
        ex = std::asin(sx);
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {mathf::wrapDegrees(ex * mathf::kRad2Deg), mathf::wrapDegrees(ey * mathf::kRad2Deg),
            mathf::wrapDegrees(ez * mathf::kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return {};
    Vec3 r = Vec3::cross(up, f);
    // With `forward` parallel to `up` the cross product vanishes. Looking along (0, 1, 0) then
    // gives r = (-1, 0, 0).
    if (r.sqrLength() < 1e-12f) r = Vec3::cross(Vec3{0, 0, 1}, f);
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The branches pick a large component to divide by, which keeps `s` at 2 or more. The identity
    // has trace 3, so s = 4 and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0) {
        // q and -q are the same rotation; flipping one takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs `sin(th)` approaches zero, so a normalized linear blend replaces the
    // division.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps `acos` in its domain.
    float d = std::fabs(dot(a, b));
    return std::acos(std::fmin(d, 1.0f)) * 2.0f * mathf::kRad2Deg;
}

}  // namespace engine
