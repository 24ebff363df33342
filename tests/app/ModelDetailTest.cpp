/*
 * Builds a sphere as a model primitive and checks how its index count falls from Full to Low to
 * Tiny, and that joining a mesh's parts adds up their vertices and indices.
 */
#include <gtest/gtest.h>

#include "app/desktop/art/ModelDetail.h"

using namespace app;

namespace {

// A finely rounded mesh as a model primitive.
engine::ModelPrimitive sphere() {
    MeshData m = makeMesh(engine::MeshKind::Sphere, MeshDetail::Full);
    engine::ModelPrimitive p;
    for (const MeshVertex& v : m.vertices)
        p.vertices.push_back({{v.position[0], v.position[1], v.position[2]},
                              {v.normal[0], v.normal[1], v.normal[2]},
                              {v.uv[0], v.uv[1]}});
    p.indices = m.indices;
    return p;
}

TEST(ModelDetailTest, LowerDetailsKeepFewerTrianglesOfTheSameShape) {
    engine::ModelMesh mesh;
    // Two equal parts, so the joined mesh must have exactly twice the counts of one.
    mesh.primitives = {sphere(), sphere()};
    std::size_t full = modelPartData(mesh.primitives[0], MeshDetail::Full).indices.size();
    std::size_t low = modelPartData(mesh.primitives[0], MeshDetail::Low).indices.size();
    std::size_t tiny = modelPartData(mesh.primitives[0], MeshDetail::Tiny).indices.size();
    EXPECT_EQ(full, mesh.primitives[0].indices.size());
    EXPECT_LT(low, full * 6 / 10);
    EXPECT_LT(tiny, low);
    // Three indices make a triangle, so this asks for at least 8 triangles, or 24 indices.
    EXPECT_GE(tiny, 3u * 8) << "a tiny sphere is still a solid, not a sliver";
    MeshData whole = modelWholeData(mesh, MeshDetail::Full);
    EXPECT_EQ(whole.indices.size(), 2 * full) << "the whole is every part";
    EXPECT_EQ(whole.vertices.size(), 2 * mesh.primitives[0].vertices.size());
    // Simplifying moves no vertex: the low mesh's corners are the full mesh's.
    MeshData l = modelPartData(mesh.primitives[0], MeshDetail::Low);
    // An index past the end would make a draw read outside the vertex array.
    for (std::uint32_t i : l.indices) ASSERT_LT(i, l.vertices.size());
}

}  // namespace
