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

MeshData makeMesh(engine::MeshKind kind);

}  // namespace app
