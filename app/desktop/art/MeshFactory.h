#pragma once
// The procedural meshes of every engine::MeshKind, with normals and UVs, in the unit sizes
// documented on MeshKind. Pure code (no GL), so the shapes can be tested headless.
#include <cstdint>
#include <vector>

#include "engine/presentation/Renderer.h"

namespace app {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// Full detail for what is near; Medium for a few dozen pixels across (rounded boxes round their
// edges in two steps instead of four, which strays well under a pixel there, and keep the rows that
// bend with squash and bulge; other shapes stay full); Low for what is a dozen pixels across and
// for shadow casters (rounded boxes get chamfered edges, round shapes fewer segments); Tiny for a
// few pixels (rounded boxes become plain boxes).
enum class MeshDetail { Full, Medium, Low, Tiny };
constexpr int kMeshDetails = 4;

MeshData makeMesh(engine::MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace app
