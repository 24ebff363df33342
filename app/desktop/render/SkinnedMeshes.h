#pragma once
// The GL side of skinned models: each SkinnedMeshRenderer whose model has a skin, whose object may
// be in view and whose bones have left the bind pose gets its own mesh, skinned on the CPU by its
// bones every frame (MeshSkinning.h) and uploaded, to draw through the lit and shadow passes like
// any model mesh. The others draw the model's shared mesh, batched with its other instances (one
// out of view still throws its shadow so); the mesh of a renderer that was not shaped for a frame
// is let go.
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/desktop/render/GlMath.h"
#include "app/desktop/render/ModelMeshes.h"
#include "engine/presentation/ModelMesh.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace app {

class SkinnedMeshes {
  public:
    // The mesh a skinned renderer draws this frame and its GL meshes; both null when it draws its
    // model's bind pose instead (not skinned, no bones, or out of view).
    struct Shape {
        const engine::ModelMesh* mesh = nullptr;
        const ModelGpuMesh* gpu = nullptr;
    };

    // Starts a frame: lets go of the meshes of renderers not shaped since the last call.
    void beginFrame();
    // `toWorld` is the renderer's object's transform and `viewProj` the view's.
    Shape shape(const engine::SkinnedMeshRenderer& r, const Mat4& toWorld, const Mat4& viewProj);

  private:
    struct Entry {
        std::shared_ptr<engine::ModelMesh> source;  // keeps the model's address from being reused
        engine::ModelMesh mesh;
        ModelGpuMesh gpu;
        bool shaped = false;
    };
    void upload(Entry& e, bool create);

    std::unordered_map<const engine::SkinnedMeshRenderer*, Entry> entries_;
    std::vector<Mat4> joints_;
    std::vector<MeshVertex> vertices_, partScratch_;
};

}  // namespace app
