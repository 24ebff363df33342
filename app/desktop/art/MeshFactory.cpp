#include "app/desktop/art/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace app {

namespace {

using engine::Vec3;
constexpr float kTau = engine::mathf::kPi * 2;

void push(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
}

// Adds a grid over one face spanned by `du` and `dv` from `origin`, with vertices at the face
// fractions `us` x `vs`, shaped by `shape`.
void addFace(MeshData& m, Vec3 origin, Vec3 du, Vec3 dv, const std::vector<float>& us,
             const std::vector<float>& vs, const std::function<void(Vec3, Vec3&, Vec3&)>& shape) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (float v : vs)
        for (float u : us) {
            Vec3 p = origin + du * u + dv * v, pos, nor;
            shape(p, pos, nor);
            push(m, pos, nor, u, v);
        }
    auto row = static_cast<std::uint32_t>(us.size());
    for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < row; ++i) {
            std::uint32_t a = base + j * row + i;
            m.indices.insert(m.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
}

// n + 1 evenly spaced fractions of 0..1.
std::vector<float> even(int n) {
    std::vector<float> f;
    for (int i = 0; i <= n; ++i) f.push_back(static_cast<float>(i) / static_cast<float>(n));
    return f;
}

void addFace(MeshData& m, Vec3 origin, Vec3 du, Vec3 dv, int n,
             const std::function<void(Vec3, Vec3&, Vec3&)>& shape) {
    addFace(m, origin, du, dv, even(n), even(n), shape);
}

// The six faces of the unit cube, each as origin, du, dv with du x dv pointing outwards in a
// left-handed frame (so triangles wind counter-clockwise seen from outside).
template <class F>
void forEachCubeFace(F&& fn) {
    const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    fn(Vec3{0.5f, -0.5f, -0.5f}, Z, Y);   // +x
    fn(Vec3{-0.5f, -0.5f, 0.5f}, -Z, Y);  // -x
    fn(Vec3{-0.5f, 0.5f, -0.5f}, Z, X);   // +y
    fn(Vec3{-0.5f, -0.5f, 0.5f}, -Z, X);  // -y
    fn(Vec3{0.5f, -0.5f, 0.5f}, -X, Y);   // +z
    fn(Vec3{-0.5f, -0.5f, -0.5f}, X, Y);  // -z
}

MeshData box() {
    MeshData m;
    forEachCubeFace([&](Vec3 o, Vec3 du, Vec3 dv) {
        Vec3 n = (o + (du + dv) * 0.5f) * 2.0f;  // the face centre's direction is its normal
        addFace(m, o, du, dv, 1, [&](Vec3 p, Vec3& pos, Vec3& nor) { pos = p, nor = n; });
    });
    return m;
}

// Vertices crowd where the surface bends: `rim` steps across each rounded band of width `radius`,
// one span over the flat middle (`middle` spans along y, where squash and bulge bend the sides).
std::vector<float> roundedSteps(float radius, int rim, int middle) {
    std::vector<float> f;
    for (int i = 0; i <= rim; ++i) f.push_back(radius * static_cast<float>(i) / static_cast<float>(rim));
    for (int i = 1; i < middle; ++i)
        f.push_back(radius + (1 - 2 * radius) * static_cast<float>(i) / static_cast<float>(middle));
    for (int i = rim; i >= 0; --i) f.push_back(1 - radius * static_cast<float>(i) / static_cast<float>(rim));
    return f;
}

MeshData roundedBox(float radius = 0.12f, int rim = 2, int middle = 3) {
    MeshData m;
    float inner = 0.5f - radius;
    // The grid spans the whole face; points within `radius` of an edge wrap onto the rounded band.
    const auto flat = roundedSteps(radius, rim, 1), tall = roundedSteps(radius, rim, middle);
    forEachCubeFace([&](Vec3 o, Vec3 du, Vec3 dv) {
        addFace(m, o, du, dv, du.y != 0 ? tall : flat, dv.y != 0 ? tall : flat,
                [&](Vec3 p, Vec3& pos, Vec3& nor) {
                    Vec3 c{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                           std::clamp(p.z, -inner, inner)};
                    nor = (p - c).normalized();
                    pos = c + nor * radius;
                });
    });
    return m;
}

MeshData sphere(int rings = 16, int segments = 24) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings), phi = v * engine::mathf::kPi;
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments), th = u * kTau;
            Vec3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
            push(m, n * 0.5f, n, u, v);
        }
    }
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t a = r * row + s;
            m.indices.insert(m.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    return m;
}

// A fan-free annulus or disc in the plane y = `y` (facing up when `up`).
void addRing(MeshData& m, float y, float inner, float outer, bool up, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    for (int s = 0; s <= segments; ++s) {
        float th = static_cast<float>(s) / static_cast<float>(segments) * kTau, c = std::cos(th),
              sn = std::sin(th);
        push(m, {c * inner, y, sn * inner}, n, 0.5f + c * inner, 0.5f + sn * inner);
        push(m, {c * outer, y, sn * outer}, n, 0.5f + c * outer, 0.5f + sn * outer);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        std::uint32_t a = base + s * 2;
        if (up)
            m.indices.insert(m.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        else
            m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

MeshData cylinder(int segments = 32) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(segments), th = u * kTau;
        Vec3 n{std::cos(th), 0, std::sin(th)};
        push(m, n * 0.5f + Vec3{0, -0.5f, 0}, n, u, 0);
        push(m, n * 0.5f + Vec3{0, 0.5f, 0}, n, u, 1);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        std::uint32_t a = s * 2;
        m.indices.insert(m.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    addRing(m, 0.5f, 0, 0.5f, true, segments);
    addRing(m, -0.5f, 0, 0.5f, false, segments);
    return m;
}

MeshData plane() {
    MeshData m;
    addFace(m, {-0.5f, 0, -0.5f}, {0, 0, 1}, {1, 0, 0}, 4, [](Vec3 p, Vec3& pos, Vec3& nor) {
        pos = p;
        nor = {0, 1, 0};
    });
    // UVs follow x and z so paint and tiling line up with the surface's local axes.
    for (auto& v : m.vertices) v.uv[0] = v.position[0] + 0.5f, v.uv[1] = v.position[2] + 0.5f;
    return m;
}

MeshData quad() {
    MeshData m;
    addFace(m, {0.5f, -0.5f, 0}, {-1, 0, 0}, {0, 1, 0}, 1, [](Vec3 p, Vec3& pos, Vec3& nor) {
        pos = p;
        nor = {0, 0, -1};
    });
    for (auto& v : m.vertices) v.uv[0] = v.position[0] + 0.5f, v.uv[1] = v.position[1] + 0.5f;
    return m;
}

// Makes every triangle wind counter-clockwise seen from the side its normals face. In this
// left-handed frame that is cross(b - a, c - a) pointing against the normal.
MeshData windOutwards(MeshData m) {
    auto& V = m.vertices;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        auto pos = [&](std::size_t k) {
            const float* p = V[m.indices[t + k]].position;
            return Vec3{p[0], p[1], p[2]};
        };
        Vec3 n{};
        for (std::size_t k = 0; k < 3; ++k) {
            const float* q = V[m.indices[t + k]].normal;
            n += Vec3{q[0], q[1], q[2]};
        }
        if (Vec3::dot(Vec3::cross(pos(1) - pos(0), pos(2) - pos(0)), n) > 0)
            std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    return m;
}

MeshData build(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Box:
            return box();
        case engine::MeshKind::RoundedBox:
            return roundedBox();
        case engine::MeshKind::Cylinder:
            return cylinder();
        case engine::MeshKind::Sphere:
            return sphere();
        case engine::MeshKind::Plane:
            return plane();
        case engine::MeshKind::Quad:
            return quad();
        case engine::MeshKind::Ring: {
            MeshData m;
            addRing(m, 0, 0.36f, 0.5f, true, 48);
            return m;
        }
    }
    return box();
}

MeshData buildLow(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::RoundedBox:
            // A chamfer, inside the full shape so it never shadows it; too small for a bulge to show.
            return roundedBox(0.12f, 1, 1);
        case engine::MeshKind::Cylinder:
            return cylinder(12);
        case engine::MeshKind::Sphere:
            return sphere(6, 10);
        case engine::MeshKind::Ring: {
            MeshData m;
            addRing(m, 0, 0.36f, 0.5f, true, 16);
            return m;
        }
        default:
            return build(kind);
    }
}

}  // namespace

MeshData makeMesh(engine::MeshKind kind, MeshDetail detail) {
    bool rounded = kind == engine::MeshKind::RoundedBox;
    if (detail == MeshDetail::Tiny && rounded) return windOutwards(box());
    if (detail == MeshDetail::Medium && rounded) return windOutwards(roundedBox(0.12f, 1, 3));
    return windOutwards(detail == MeshDetail::Full || detail == MeshDetail::Medium ? build(kind)
                                                                                   : buildLow(kind));
}

}  // namespace app
