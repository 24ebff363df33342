/*
 * Moves the vertices of a skinned mesh to where its bones stand now. jointMatrices composes each
 * bone's transform up its parents, brings it into the renderer's object's space and leaves one
 * matrix per joint. skinMesh takes those matrices with the bind mesh and blends them per vertex,
 * so the matrices must be computed first and share the joint numbering of the skin weights.
 * Normals go through separate frames derived from the same matrices.
 */
#include "app/desktop/art/MeshSkinning.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/presentation/Renderer.h"

namespace app {

using engine::Vec3;

namespace {

Vec3 column(const Mat4& m, int c) {
    return m.axis(c);
}

// The inverse of a transform that moves, turns and scales (its last row 0 0 0 1); false when it
// squashes space flat.
bool invertTransform(const Mat4& m, Mat4& out) {
    // The cross products of the columns, divided by the determinant, are the rows of the inverse.
    // With a scale of 2 and a move of 6 along x, row 0 becomes (0.5, 0, 0) and its translation -3.
    Vec3 a = column(m, 0), b = column(m, 1), c = column(m, 2);
    Vec3 r0 = Vec3::cross(b, c), r1 = Vec3::cross(c, a), r2 = Vec3::cross(a, b);
    float det = Vec3::dot(a, r0);
    // Written as a negated "greater than" so that a NaN determinant is refused too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const Vec3 rows[3] = {r0 / det, r1 / det, r2 / det};
    Vec3 t = column(m, 3);
    out = Mat4{};
    for (int i = 0; i < 3; ++i) {
        out.at(i, 0) = rows[i].x;
        out.at(i, 1) = rows[i].y;
        out.at(i, 2) = rows[i].z;
        out.at(i, 3) = -Vec3::dot(rows[i], t);
    }
    return true;
}

// The columns of the matrix that carries normals through `m`: its inverse transpose scaled by
// |det|, which keeps a flattened joint's normals finite and, turned by a mirror, still outwards.
struct NormalFrame {
    Vec3 c0, c1, c2;
    Vec3 apply(Vec3 n) const { return c0 * n.x + c1 * n.y + c2 * n.z; }
};

// Cross products need no division, so a zero scale is harmless here. A stretch by 2 along x gives
// the columns (1, 0, 0), (0, 2, 0), (0, 0, 2): normals lean away from the stretched axis, as they
// must.
NormalFrame normalFrame(const Mat4& m) {
    Vec3 a = column(m, 0), b = column(m, 1), c = column(m, 2);
    float sign = Vec3::dot(a, Vec3::cross(b, c)) < 0 ? -1.0f : 1.0f;
    return {Vec3::cross(b, c) * sign, Vec3::cross(c, a) * sign, Vec3::cross(a, b) * sign};
}

Vec3 safeNormalized(Vec3 v, Vec3 fallback) {
    float len = v.length();
    return len > 1e-12f ? v / len : fallback;
}

}  // namespace

Mat4 objectToWorld(const engine::SceneObject& o) {
    Mat4 m = Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
    // Each parent multiplies from the left, so a point passes through the object's own transform
    // first and the root's last.
    for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
        m = Mat4::trs(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
}

bool jointMatrices(const engine::SkinnedMeshRenderer& r, std::vector<Mat4>& out) {
    out.clear();
    if (!r.model || !r.model->skin) return false;
    Mat4 toLocal;
    if (!invertTransform(objectToWorld(r.object()), toLocal)) return false;
    const auto& binds = r.model->skin->inverseBinds;
    out.resize(binds.size());
    for (std::size_t j = 0; j < binds.size(); ++j) {
        if (j >= r.bones.size() || !r.bones[j]) continue;  // stays the identity: the bind pose
        Mat4 inverseBind;
        std::memcpy(inverseBind.m, binds[j].data(), sizeof inverseBind.m);
        out[j] = toLocal * objectToWorld(*r.bones[j]) * inverseBind;
    }
    return true;
}

void skinMesh(const engine::ModelMesh& bind, const std::vector<Mat4>& joints, engine::ModelMesh& out) {
    thread_local std::vector<NormalFrame> frames;  // kept from frame to frame: no allocation once steady
    frames.resize(joints.size());
    for (std::size_t j = 0; j < joints.size(); ++j) frames[j] = normalFrame(joints[j]);
    out.primitives.resize(bind.primitives.size());
    bool first = true;
    for (std::size_t k = 0; k < bind.primitives.size(); ++k) {
        const engine::ModelPrimitive& from = bind.primitives[k];
        engine::ModelPrimitive& to = out.primitives[k];
        to.vertices.resize(from.vertices.size());
        for (std::size_t v = 0; v < from.vertices.size(); ++v) {
            const engine::ModelVertex& b = from.vertices[v];
            engine::ModelVertex& s = to.vertices[v];
            s.uv = b.uv;
            s.position = b.position;
            s.normal = b.normal;
            if (v < from.skin.size()) {
                Vec3 p{}, n{};
                float total = 0;
                const engine::ModelSkinWeights& w = from.skin[v];
                for (std::size_t i = 0; i < 4; ++i) {
                    // A joint index past the matrices is skipped like a zero weight, which keeps
                    // the lookups below in range.
                    if (w.weights[i] <= 0 || w.joints[i] >= joints.size()) continue;
                    p += joints[w.joints[i]].point(b.position) * w.weights[i];
                    n += safeNormalized(frames[w.joints[i]].apply(b.normal), b.normal) * w.weights[i];
                    total += w.weights[i];
                }
                // Dividing by the weight actually used makes up for skipped joints: weights 0.5
                // and 0.25 are shared out over 0.75. With no usable weight the vertex keeps its
                // bind pose.
                if (total > 0) {
                    s.position = p / total;
                    s.normal = safeNormalized(n, b.normal);
                }
            }
            // The flag is true for the first vertex of the whole mesh only, not of each primitive,
            // so the bounds span all primitives.
            out.bounds.add(s.position, std::exchange(first, false));
        }
    }
}

}  // namespace app
