/*
 * Gathers mesh instances into runs that share a mesh, texture and state, then draws each run with
 * one instanced call. Between clear and draw, add fills two parallel records: the instances in
 * order, and runs that index into them. draw uploads all instances to one buffer and walks the
 * runs, calling back before each so that the caller can set up its state.
 */
#include "app/desktop/render/MeshBatch.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace app {

MeshBatch::~MeshBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void MeshBatch::clear() {
    instances_.clear();
    runs_.clear();
}

// Only the last run is compared, so draw order is kept: meshes A, B, A make three runs, while A,
// A, B make two. The mesh is held by address and must stay alive and in place until the batch is
// drawn or cleared.
void MeshBatch::add(const GlMesh& mesh, GLuint texture, int state, const MeshInstance& instance) {
    if (runs_.empty() || runs_.back().mesh != &mesh || runs_.back().texture != texture ||
        runs_.back().state != state)
        runs_.push_back({&mesh, texture, state, static_cast<int>(instances_.size()), 0});
    ++runs_.back().count;
    instances_.push_back(instance);
}

void MeshBatch::bindInstances(int first) const {
    struct Attribute {
        GLuint location;
        GLint size;
        std::size_t offset;
    };
    // Locations 0 to 2 belong to the mesh's own vertices. A matrix attribute takes one location
    // per column, hence the model's four slots 16 bytes apart and the normal matrix's three slots
    // 12 bytes apart.
    static const Attribute kAttributes[] = {
        {3, 4, offsetof(MeshInstance, model)},       {4, 4, offsetof(MeshInstance, model) + 16},
        {5, 4, offsetof(MeshInstance, model) + 32},  {6, 4, offsetof(MeshInstance, model) + 48},
        {7, 3, offsetof(MeshInstance, normal)},      {8, 3, offsetof(MeshInstance, normal) + 12},
        {9, 3, offsetof(MeshInstance, normal) + 24}, {10, 4, offsetof(MeshInstance, color)},
        {11, 4, offsetof(MeshInstance, texST)},      {12, 3, offsetof(MeshInstance, shear)},
        {13, 3, offsetof(MeshInstance, shape)},      {14, 4, offsetof(MeshInstance, clip)},
    };
    // GL 3.3 has no base instance, so each run points the attributes at its own first instance.
    std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    for (const Attribute& a : kAttributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + a.offset));
        // Advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(a.location, 1);
    }
}

// Returns the number of draw calls made. The batch is not emptied, so clear must run before the
// next set is gathered.
int MeshBatch::draw(const BeforeRun& before) {
    if (instances_.empty()) return 0;
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    for (const Run& r : runs_) {
        before(r);
        r.mesh->bind();
        // glVertexAttribPointer takes its data from the buffer bound at that moment, so it is
        // bound again in case the callback bound another.
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        bindInstances(r.first);
        r.mesh->drawInstances(r.count);
    }
    return static_cast<int>(runs_.size());
}

int MeshBatch::triangles() const {
    int n = 0;
    for (const Run& r : runs_) n += r.count * r.mesh->triangles();
    return n;
}

// Fills only the model and normal matrices; the instance's other fields are left to the caller.
void setTransform(MeshInstance& instance, const Mat4& model) {
    std::memcpy(instance.model, model.m, sizeof instance.model);
    float a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = model.at(r, c);
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Wrapping the indices around gives each cofactor its sign without a separate factor
            // of -1.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    float det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    // A flattened model has no inverse, so its normal matrix becomes zero instead of dividing by
    // zero. For scale (2, 1, 1) the determinant is 2 and the normal matrix's diagonal is 0.5, 1,
    // 1.
    float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // inverse(A)^T = cofactor(A) / det, so normals stay square to stretched surfaces; column c
    // holds cof[.][c].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) instance.normal[c * 3 + r] = cof[r][c] * k;
}

}  // namespace app
