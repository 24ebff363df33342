#pragma once
// Instanced drawing of the scene's meshes: each queued instance carries its own transform, colour
// and shape, and consecutive instances of one mesh with one texture and one state go out in a
// single draw call. A batch holds one pass; its instances are uploaded in one buffer write.
#include <functional>
#include <vector>

#include "app/desktop/render/GlResources.h"

namespace app {

// The per-instance vertex attributes, at locations 3..14 of the mesh shaders.
struct MeshInstance {
    float model[16];  // 3..6: the model matrix's columns
    float normal[9];  // 7..9: the normal matrix's columns (inverse transpose of the model's 3x3)
    float color[4];   // 10
    float texST[4];   // 11: main texture tiling (xy) and offset (zw)
    float shear[3];   // 12: world offset of the top of the shape
    float shape[3];   // 13: squash and bulge (0..1), outline extrusion in world units
    float clip[4];    // 14: the part of the unit shape a clipped variant draws (x0, x1, z0, z1)
};

class MeshBatch {
  public:
    struct Run {
        const GlMesh* mesh;
        GLuint texture;  // 0: untextured
        int state;       // the caller's: blending, culling and the like
        int first, count;
    };
    using BeforeRun = std::function<void(const Run&)>;

    MeshBatch() = default;
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;
    ~MeshBatch();

    void clear();
    // Queues an instance to draw after those already queued.
    void add(const GlMesh& mesh, GLuint texture, int state, const MeshInstance& instance);
    bool empty() const { return instances_.empty(); }
    // Uploads the instances and draws every run in order, calling `before` ahead of each so the
    // caller can pick the program and set the state. Returns the number of draw calls.
    int draw(const BeforeRun& before);
    // The triangles drawn by the queued instances.
    int triangles() const;

  private:
    void bindInstances(int first) const;

    GLuint buffer_ = 0;
    std::vector<MeshInstance> instances_;
    std::vector<Run> runs_;
};

// Fills the instance's matrices from a model matrix.
void setTransform(MeshInstance& instance, const Mat4& model);

}  // namespace app
