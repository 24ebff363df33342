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
            // At most 16 pixels in radius: 3 % of the size is about a pixel, and lets a round
            // outline (a coin's rim) lose half its sides.
            return {0.35f, 0.03f};
        case MeshDetail::Tiny:
            return {0.1f, 0.08f};
    }
    return {1, 0};
}

// `slot` >= 0 replaces the texture coordinates with (slot, 0).
void appendPart(MeshData& out, const engine::ModelPrimitive& p, int slot = -1) {
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const engine::ModelVertex& v : p.vertices) {
        out.vertices.push_back(meshVertex(v));
        if (slot >= 0) out.vertices.back().uv[0] = static_cast<float>(slot), out.vertices.back().uv[1] = 0;
    }
    for (std::uint32_t i : p.indices) out.indices.push_back(base + i);
}

// Merges vertices that are equal in every attribute (a lathe's seam and its centre repeat one
// vertex), which the simplifier would otherwise keep as edges it must not collapse.
void weldCopies(MeshData& m) {
    std::vector<unsigned int> remap(m.vertices.size());
    std::size_t unique =
        meshopt_generateVertexRemap(remap.data(), m.indices.data(), m.indices.size(), m.vertices.data(),
                                    m.vertices.size(), sizeof(MeshVertex));
    if (unique == m.vertices.size()) return;
    meshopt_remapIndexBuffer(m.indices.data(), m.indices.data(), m.indices.size(), remap.data());
    std::vector<MeshVertex> welded(unique);
    meshopt_remapVertexBuffer(welded.data(), m.vertices.data(), m.vertices.size(), sizeof(MeshVertex),
                              remap.data());
    m.vertices = std::move(welded);
}

void simplify(MeshData& m, MeshDetail detail) {
    DetailTarget t = detailTarget(detail);
    if (t.keep >= 1 || m.indices.size() < 3 * 16) return;
    weldCopies(m);
    std::size_t target = static_cast<std::size_t>(static_cast<float>(m.indices.size()) * t.keep) / 3 * 3;
    std::vector<std::uint32_t> out(m.indices.size());
    std::size_t n = meshopt_simplify(out.data(), m.indices.data(), m.indices.size(), m.vertices[0].position,
                                     m.vertices.size(), sizeof(MeshVertex), target, t.error, 0, nullptr);
    // A shape that cannot lose triangles within the error keeps them rather than vanish.
    if (n < 3) return;
    out.resize(n);
    m.indices = std::move(out);
    // Only the vertices the fewer triangles use stay, in the order they are first drawn.
    std::size_t used = meshopt_optimizeVertexFetch(m.vertices.data(), m.indices.data(), m.indices.size(),
                                                   m.vertices.data(), m.vertices.size(), sizeof(MeshVertex));
    m.vertices.resize(used);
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

// Parts stay apart when simplified (their vertices differ in the slot), so each triangle keeps
// its part's slot.
MeshData modelPaintedData(const engine::ModelMesh& mesh, MeshDetail detail) {
    MeshData m;
    for (std::size_t i = 0; i < mesh.primitives.size(); ++i)
        appendPart(m, mesh.primitives[i], static_cast<int>(i));
    simplify(m, detail);
    return m;
}

}  // namespace app
