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

// Full detail for what is near; Low for what is a dozen pixels across and for shadow casters
// (rounded boxes get chamfered edges, round shapes fewer segments); Tiny for a few pixels
// (rounded boxes become plain boxes).
enum class MeshDetail { Full, Low, Tiny };
constexpr int kMeshDetails = 3;

MeshData makeMesh(engine::MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace app
