/*
 * Grows a mesh's bounds point by point and counts its triangles; the first point must replace the
 * default box, or the origin would always be included.
 */
#include "engine/presentation/ModelMesh.h"

#include <algorithm>

namespace engine {

void ModelBounds::add(Vec3 p, bool first) {
    if (first) {
        min = max = p;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

int ModelMesh::triangles() const {
    std::size_t n = 0;
    for (const ModelPrimitive& p : primitives) n += p.indices.size() / 3;
    return static_cast<int>(n);
}

}  // namespace engine
