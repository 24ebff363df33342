/*
 * Gathers quads as plain vertices on the CPU and draws each run of consecutive quads sharing a
 * texture in one call. begin sets the program and matrix, quad appends and flushes whenever the
 * texture changes, and a last flush draws the remainder. Quads therefore reach the screen in the
 * order they were added, which blending relies on.
 */
#include "app/desktop/QuadBatch.h"

namespace app {

namespace {
// The sum 3 + 2 + 4 + 2 + 4 + 2. The attribute sizes in init and the value order in quad must
// follow the same layout.
constexpr int kFloats = 17;  // position 3, uv 2, colour 4, local 2, params 4, size 2

// The fragment shader cuts by the fill kind's number (its `mode`).
static_assert(static_cast<int>(engine::FillMethod::Horizontal) == 1 &&
              static_cast<int>(engine::FillMethod::Vertical) == 2 &&
              static_cast<int>(engine::FillMethod::Radial360) == 3);

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec2 aSize;
uniform mat4 uMatrix;
out vec2 vUv; out vec4 vColor; out vec2 vLocal; out vec4 vParams; out vec2 vSize;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vParams = aParams; vSize = aSize;
    gl_Position = uMatrix * vec4(aPos, 1.0);
})";

// Rounded corners use the signed distance to the box edge, fading over one unit of vSize. For a
// 100 by 40 quad with radius 10, the very corner gives q = (10, 10) and d = 14.14 - 10 = 4.14, so
// its alpha is 0. In mode 3 with start 0 and amount 0.25, the right-hand side is at turn 0.25 and
// is the last part kept.
const char* kFragment = R"(#version 330 core
in vec2 vUv; in vec4 vColor; in vec2 vLocal; in vec4 vParams; in vec2 vSize;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    int mode = int(vParams.x + 0.5);
    float amount = vParams.y;
    bool flip = vParams.z > 0.5;
    float radius = vParams.w;
    if (radius > 0.0) {
        vec2 p = (vLocal - 0.5) * vSize;
        vec2 q = abs(p) - (vSize * 0.5 - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (mode == 1 && (flip ? 1.0 - vLocal.x : vLocal.x) > amount) discard;
    if (mode == 2 && (flip ? 1.0 - vLocal.y : vLocal.y) > amount) discard;
    if (mode == 3) {
        // params.z: the start as a turn clockwise from the top, plus 2 when the wedge runs
        // counter-clockwise.
        vec2 d = vLocal - 0.5;
        float turn = atan(d.x, d.y) / 6.2831853;
        bool ccw = vParams.z >= 1.5;
        float start = vParams.z - (ccw ? 2.0 : 0.0);
        float t = fract(ccw ? start - turn : turn - start);
        if (t > amount) discard;
    }
    if (c.a <= 0.003) discard;
    outColor = c;
})";
}  // namespace

bool QuadBatch::init(std::string& error) {
    program_ = GlProgram(kVertex, kFragment);
    if (!program_.valid()) {
        error = "quad shader: " + program_.error();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const int sizes[] = {3, 2, 4, 2, 4, 2};
    int offset = 0;
    for (int i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                              reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        offset += sizes[i];
    }
    glBindVertexArray(0);
    // Stands in for texture 0, so plain coloured quads go through the same shader as textured
    // ones.
    white_ = GlTexture(Pixmap(2, 2, engine::Color::white()), false, false);
    return true;
}

void QuadBatch::begin(const Mat4& matrix) {
    program_.use();
    program_.set("uMatrix", matrix);
    program_.set("uTex", 0);
    // No real texture has the name 0, so the first quad always sets texture_; the flush it
    // triggers finds no data and returns.
    texture_ = 0;
    data_.clear();
}

void QuadBatch::quad(const engine::Vec3 c[4], GLuint texture, const QuadStyle& s) {
    // Replaced before the comparison, so successive untextured quads share a batch.
    if (texture == 0) texture = white_.id();
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    // Corners run bottom left, bottom right, top right, top left; the bottom pair takes v1 because
    // v grows downwards in the picture.
    const float uv[4][2] = {{s.u0, s.v1}, {s.u1, s.v1}, {s.u1, s.v0}, {s.u0, s.v0}};
    const float local[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
                 GL_STREAM_DRAW);
    // Each quad adds 6 vertices, or 102 floats, so the division is exact.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data_.size() / kFloats));
    data_.clear();
}

}  // namespace app
