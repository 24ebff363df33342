/*
 * Expands each quad into six vertices on the CPU and draws the pending ones whenever the texture
 * changes or the batch ends. Calls run init() once, then begin(), any number of quad() and end().
 * begin() binds the program and flush() does not, so no other program may be bound in between.
 * Blending and depth state are left to the caller.
 */
#include "app/desktop/render/QuadBatch.h"

#include "app/desktop/render/ShaderText.h"

namespace app {

namespace {
constexpr int kFloats = 17;  // position 3, uv 2, colour 4, local 2, params 4, size 2

// The fragment shader (shaders/quad.frag) cuts by the fill kind's number (its `mode`).
static_assert(static_cast<int>(engine::FillMethod::Horizontal) == 1 &&
              static_cast<int>(engine::FillMethod::Vertical) == 2 &&
              static_cast<int>(engine::FillMethod::Radial360) == 3);
}  // namespace

bool QuadBatch::init(std::string& error) {
    program_ = GlProgram(shaderText(shaders::kQuadVert), shaderText(shaders::kQuadFrag));
    if (!program_.valid()) {
        error = "quad shader: " + program_.error();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // These add up to kFloats, and the attributes start at floats 0, 3, 5, 9, 11 and 15; quad()
    // must write its values in the same order.
    const int sizes[] = {3, 2, 4, 2, 4, 2};
    int offset = 0;
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        offset += sizes[i];
    }
    glBindVertexArray(0);
    white_ = GlTexture(Pixmap(2, 2, engine::Color::white()), false, false);
    return true;
}

void QuadBatch::begin(const Mat4& matrix) {
    program_.use();
    program_.set("uMatrix", matrix);
    program_.set("uTex", 0);
    // quad() swaps 0 for the white texture, so the first quad differs from this and sets its own;
    // the flush it triggers finds no data and returns.
    texture_ = 0;
    data_.clear();
}

void QuadBatch::quad(const engine::Vec3 c[4], GLuint texture, const QuadStyle& s) {
    if (texture == 0) texture = white_.id();
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    const float uv[4][2] = {{s.u0, s.v1}, {s.u1, s.v1}, {s.u1, s.v0}, {s.u0, s.v0}};
    const float local[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles sharing the diagonal from corner 0 to 2: 6 x 17 = 102 floats per quad.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) {
        const float v[kFloats] = {
            c[k].x,       c[k].y,       c[k].z,         uv[k][0],    uv[k][1],    s.color.r,
            s.color.g,    s.color.b,    s.color.a,      local[k][0], local[k][1], static_cast<float>(s.fill),
            s.fillAmount, s.fillOrigin, s.cornerRadius, s.size.x,    s.size.y};
        data_.insert(data_.end(), v, v + kFloats);
    }
}

void QuadBatch::flush() {
    if (data_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage on each flush lets the driver keep the previous batch's data for draws still
    // pending.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data_.size() / kFloats));
    data_.clear();
}

}  // namespace app
