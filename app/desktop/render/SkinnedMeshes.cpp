#include "app/desktop/render/SkinnedMeshes.h"

#include <cmath>

#include "app/desktop/art/MeshSkinning.h"
#include "app/desktop/art/ModelDetail.h"
#include "engine/presentation/Renderer.h"

namespace app {

namespace {

// Whether the box, a little enlarged for what the bones may have moved, may show through the
// transform to clip space: it is not wholly beyond one of the six clip planes.
bool skinnedBoxInView(const Mat4& toClip, const engine::ModelBounds& b) {
    engine::Vec3 c = b.centre(), h = b.size() * 0.6f;
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) {
        engine::Vec3 p{c.x + (k & 1 ? h.x : -h.x), c.y + (k & 2 ? h.y : -h.y), c.z + (k & 4 ? h.z : -h.z)};
        engine::Vec3 q = toClip.point(p);
        float w = toClip.at(3, 0) * p.x + toClip.at(3, 1) * p.y + toClip.at(3, 2) * p.z + toClip.at(3, 3);
        const float xyz[3] = {q.x, q.y, q.z};
        for (int i = 0; i < 3; ++i) {
            beyond[i * 2] += xyz[i] > w;
            beyond[i * 2 + 1] += xyz[i] < -w;
        }
    }
    for (int n : beyond)
        if (n == 8) return false;
    return true;
}

// Bones that stand where the joints were bound leave the mesh as the shared one draws it, in the
// batches of every such object (most cubes, until they are pressed).
bool inBindPose(const std::vector<Mat4>& joints) {
    const Mat4 identity;
    for (const Mat4& j : joints)
        for (int i = 0; i < 16; ++i)
            if (std::fabs(j.m[i] - identity.m[i]) > 1e-4f) return false;
    return true;
}

}  // namespace

void SkinnedMeshes::beginFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.shaped) {
            it = entries_.erase(it);
            continue;
        }
        it->second.shaped = false;
        ++it;
    }
}

SkinnedMeshes::Shape SkinnedMeshes::shape(const engine::SkinnedMeshRenderer& r, const Mat4& toWorld,
                                          const Mat4& viewProj) {
    const std::shared_ptr<engine::ModelMesh>& model = r.model;
    if (!model || !model->skin || r.bones.empty() || !skinnedBoxInView(viewProj * toWorld, model->bounds))
        return {};
    if (!jointMatrices(r, joints_) || inBindPose(joints_)) return {};
    auto [it, added] = entries_.try_emplace(&r);
    Entry& e = it->second;
    bool create = added || e.source != model;
    if (create) {
        e.source = model;
        e.mesh.primitives.clear();
        e.mesh.setId(model->id());
        e.mesh.name = model->name;
        e.mesh.images = model->images;
        e.mesh.doubleSided = model->doubleSided;
        for (const engine::ModelPrimitive& p : model->primitives) {
            e.mesh.primitives.emplace_back();
            e.mesh.primitives.back().indices = p.indices;
        }
    }
    skinMesh(*model, joints_, e.mesh);
    upload(e, create);
    e.shaped = true;
    return {&e.mesh, &e.gpu};
}

// Each part, and the whole (which shadows and outlines draw), at full detail only.
void SkinnedMeshes::upload(Entry& e, bool create) {
    if (create) {
        e.gpu = ModelGpuMesh{};
        for (const engine::ModelPrimitive& p : e.mesh.primitives) {
            e.gpu.parts.emplace_back();
            e.gpu.parts.back()[0] = GlMesh(modelPartData(p, MeshDetail::Full));
        }
        e.gpu.whole[0] = GlMesh(modelWholeData(e.mesh, MeshDetail::Full));
        return;
    }
    vertices_.clear();
    for (std::size_t k = 0; k < e.mesh.primitives.size(); ++k) {
        std::size_t start = vertices_.size();
        for (const engine::ModelVertex& v : e.mesh.primitives[k].vertices) vertices_.push_back(meshVertex(v));
        // The part's own vertices are the run of the whole's that it added.
        partScratch_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(start), vertices_.end());
        e.gpu.parts[k][0].setVertices(partScratch_);
    }
    e.gpu.whole[0].setVertices(vertices_);
}

}  // namespace app
