#pragma once
// The meshes a model mesh draws with at each level of detail: its own triangles at full (and
// medium) detail,
// and fewer (simplified with meshoptimizer, keeping the silhouette within a small share of the
// mesh's size) for what is small on screen and for the shadow map. Pure code (no GL).
#include "app/desktop/art/MeshFactory.h"
#include "engine/presentation/ModelMesh.h"

namespace app {

// A model's vertex as the meshes draw it.
inline MeshVertex meshVertex(const engine::ModelVertex& v) {
    return {
        {v.position.x, v.position.y, v.position.z}, {v.normal.x, v.normal.y, v.normal.z}, {v.uv.x, v.uv.y}};
}
// One primitive (a material slot) at a detail.
MeshData modelPartData(const engine::ModelPrimitive& part, MeshDetail detail);
// Every primitive as one mesh (shadows and outlines draw a model whole) at a detail.
MeshData modelWholeData(const engine::ModelMesh& mesh, MeshDetail detail);
// Every primitive as one mesh whose vertices carry their material slot in uv.x (no texture
// coordinates): an untextured model's parts in one draw, coloured per slot.
MeshData modelPaintedData(const engine::ModelMesh& mesh, MeshDetail detail);

}  // namespace app
