/*
 * Provides the matrix type that places objects, moves the world into view space and projects it to
 * clip space. Vectors are columns, so in projection * view * model the model matrix acts first.
 * The builders start from the identity and fill in only the entries that differ.
 */
#pragma once
// Column-major 4x4 matrices for the renderer. The world frame is left-handed (x right, y up,
// z forward); the projection maps view-space z in [near, far] to GL's [-1, 1] depth directly, so no
// axis is flipped anywhere.
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace app {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Columns are contiguous, as glUniformMatrix4fv expects without transposing: at(0, 3), the x
    // translation, is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }
    // Takes w as 1 and ignores the bottom row, with no perspective divide, so it suits trs and
    // view matrices but not perspective ones.
    engine::Vec3 point(engine::Vec3 p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }
    // For a trs matrix, columns 0 to 2 are the rotated axes with their scale still in them, and
    // column 3 is the translation.
    engine::Vec3 axis(int c) const { return {at(0, c), at(1, c), at(2, c)}; }

    // Scales first, then rotates, then translates: each rotated axis is multiplied by its own
    // scale and becomes a column.
    static Mat4 trs(engine::Vec3 t, engine::Quat q, engine::Vec3 s) {
        Mat4 r;
        engine::Vec3 ax = q * engine::Vec3{1, 0, 0}, ay = q * engine::Vec3{0, 1, 0},
                     az = q * engine::Vec3{0, 0, 1};
        const engine::Vec3 cols[3] = {ax * s.x, ay * s.y, az * s.z};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = cols[c].x;
            r.at(1, c) = cols[c].y;
            r.at(2, c) = cols[c].z;
        }
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    // The view matrix of a camera at `eye` with rotation `q` (looking along its +z).
    static Mat4 view(engine::Vec3 eye, engine::Quat q) {
        // The inverse of a rotation is its transpose, so the camera's axes become rows instead of
        // columns. This needs q to be a unit quaternion.
        engine::Vec3 ax = q * engine::Vec3{1, 0, 0}, ay = q * engine::Vec3{0, 1, 0},
                     az = q * engine::Vec3{0, 0, 1};
        Mat4 r;
        const engine::Vec3 rows[3] = {ax, ay, az};
        for (int i = 0; i < 3; ++i) {
            r.at(i, 0) = rows[i].x;
            r.at(i, 1) = rows[i].y;
            r.at(i, 2) = rows[i].z;
            // Moves the eye to the origin: with no rotation and eye (0, 0, -5), this entry is 5
            // for z, so the world origin lies 5 in front of the camera.
            r.at(i, 3) = -engine::Vec3::dot(rows[i], eye);
        }
        return r;
    }
    static Mat4 perspective(float fovYDeg, float aspect, float n, float f) {
        Mat4 r;
        // Dividing by 360 rather than 180 halves the angle while converting to radians. A 90
        // degree view gives tan(45°) = 1, so t is 1.
        float t = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
        r.at(0, 0) = t / aspect;
        r.at(1, 1) = t;
        // Chosen so that depth after the divide by w runs from -1 to 1. With n = 1 and f = 3 the
        // entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
        r.at(2, 2) = (f + n) / (f - n);
        r.at(2, 3) = -2 * f * n / (f - n);
        // Clip w becomes view z, positive in front of the camera; the identity's 1 at (3, 3) must
        // be cleared for that.
        r.at(3, 2) = 1;
        r.at(3, 3) = 0;
        return r;
    }
    // Maps each range linearly to [-1, 1]: l = 0 and r_ = 200 give scale 0.01 and offset -1, so 0
    // goes to -1 and 200 to 1. The two ends of a range must differ.
    static Mat4 ortho(float l, float r_, float b, float t, float n, float f) {
        Mat4 r;
        r.at(0, 0) = 2 / (r_ - l);
        r.at(1, 1) = 2 / (t - b);
        r.at(2, 2) = 2 / (f - n);
        r.at(0, 3) = -(r_ + l) / (r_ - l);
        r.at(1, 3) = -(t + b) / (t - b);
        r.at(2, 3) = -(f + n) / (f - n);
        return r;
    }
};

}  // namespace app
