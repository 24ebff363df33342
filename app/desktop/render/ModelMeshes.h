#pragma once
// The GL side of model meshes: each model mesh's parts (one per material slot) and its whole, at
// every level of detail, uploaded when first drawn, and the pictures of model files as textures,
// decoded when first drawn. Entries keep their model alive, so an address is never reused for
// another mesh while cached.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/render/GlResources.h"
#include "engine/presentation/ModelMesh.h"

namespace engine {
class Log;
}

namespace app {

struct ModelGpuMesh {
    std::vector<std::array<GlMesh, kMeshDetails>> parts;
    std::array<GlMesh, kMeshDetails> whole;
    // The whole with each vertex's slot in uv.x, for a model of 2 to kPaintedSlots parts (else
    // empty): its untextured opaque parts draw in one call.
    std::array<GlMesh, kMeshDetails> painted;
    static constexpr std::size_t kPaintedSlots = 4;
    // The part of material slot `slot`; a slot past the parts (or -1) is the whole. A model has
    // no medium detail of its own: its full one stands in; so does a mesh made at full detail only
    // (a skinned one, shaped anew each frame) at every detail.
    const GlMesh& at(int slot, MeshDetail detail) const {
        const auto& details = slot >= 0 && static_cast<std::size_t>(slot) < parts.size()
                                  ? parts[static_cast<std::size_t>(slot)]
                                  : whole;
        const GlMesh& m =
            details[static_cast<std::size_t>(detail == MeshDetail::Medium ? MeshDetail::Full : detail)];
        return m.triangles() > 0 ? m : details[0];
    }
    // The painted whole at a detail, or null when the model has none.
    const GlMesh* paintedAt(MeshDetail detail) const {
        const GlMesh& m =
            painted[static_cast<std::size_t>(detail == MeshDetail::Medium ? MeshDetail::Full : detail)];
        return m.triangles() > 0 ? &m : painted[0].triangles() > 0 ? &painted[0] : nullptr;
    }
};

class ModelMeshes {
  public:
    explicit ModelMeshes(engine::Log* log = nullptr) : log_(log) {}
    const ModelGpuMesh& meshes(const std::shared_ptr<engine::ModelMesh>& mesh);
    // A main texture that names a picture of a model file ("models/X.glb#image2").
    static bool isModelTexture(const std::string& name);
    // The picture `name` names among the mesh's file's pictures; 0 (and one logged error) when it
    // names none or does not decode.
    GLuint texture(const engine::ModelMesh& mesh, const std::string& name);

  private:
    struct Entry {
        std::shared_ptr<engine::ModelMesh> keep;
        ModelGpuMesh gpu;
    };
    engine::Log* log_;
    std::map<const engine::ModelMesh*, Entry> meshes_;
    std::map<std::pair<const void*, std::size_t>, std::pair<std::shared_ptr<const void>, GlTexture>>
        textures_;
    std::set<std::string> reported_;
};

}  // namespace app
