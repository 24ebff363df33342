#include "app/desktop/art/ModelDetail.h"

#include <meshoptimizer.h>

namespace app {

namespace {

// Share of the triangles kept, and the largest error allowed, as a share of the mesh's size.
struct DetailTarget {
    float keep, error;
};

DetailTarget detailTarget(MeshDetail d) {
    switch (d) {
        case MeshDetail::Full:
        case MeshDetail::Medium:
            return {1, 0};
        case MeshDetail::Low:
            return {0.35f, 0.02f};
        case MeshDetail::Tiny:
            return {0.1f, 0.08f};
    }
    return {1, 0};
}

void appendPart(MeshData& out, const engine::ModelPrimitive& p) {
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const engine::ModelVertex& v : p.vertices)
        out.vertices.push_back({{v.position.x, v.position.y, v.position.z},
                                {v.normal.x, v.normal.y, v.normal.z},
                                {v.uv.x, v.uv.y}});
    for (std::uint32_t i : p.indices) out.indices.push_back(base + i);
}

void simplify(MeshData& m, MeshDetail detail) {
    DetailTarget t = detailTarget(detail);
    if (t.keep >= 1 || m.indices.size() < 3 * 16) return;
    std::size_t target = static_cast<std::size_t>(static_cast<float>(m.indices.size()) * t.keep) / 3 * 3;
    std::vector<std::uint32_t> out(m.indices.size());
    std::size_t n = meshopt_simplify(out.data(), m.indices.data(), m.indices.size(), m.vertices[0].position,
                                     m.vertices.size(), sizeof(MeshVertex), target, t.error, 0, nullptr);
    // A shape that cannot lose triangles within the error keeps them rather than vanish.
    if (n < 3) return;
    out.resize(n);
    m.indices = std::move(out);
}

}  // namespace

MeshData modelPartData(const engine::ModelPrimitive& part, MeshDetail detail) {
    MeshData m;
    appendPart(m, part);
    simplify(m, detail);
    return m;
}

MeshData modelWholeData(const engine::ModelMesh& mesh, MeshDetail detail) {
    MeshData m;
    for (const engine::ModelPrimitive& p : mesh.primitives) appendPart(m, p);
    simplify(m, detail);
    return m;
}

}  // namespace app
