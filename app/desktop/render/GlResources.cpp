/*
 * Creates, fills, draws and frees GL programs, meshes and textures. An id of 0 means that a
 * wrapper owns nothing, which is how moved-from and default objects pass through the destructors.
 * Programs and meshes agree on attribute locations 0, 1 and 2, so any mesh can be drawn with any
 * program built here. Several methods leave their object bound, so callers should not count on
 * earlier bindings surviving.
 */
#include "app/desktop/render/GlResources.h"

#include <cstddef>
#include <utility>

namespace app {

namespace {
// Returns 0 on failure with the driver's log in `error`; on success the caller must delete the
// shader.
GLuint compile(GLenum type, std::string_view src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.data();
    auto n = static_cast<GLint>(src.size());
    // The length is passed explicitly because a string_view need not end in a null character.
    glShaderSource(s, 1, &p, &n);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::GlProgram(std::string_view vertex, std::string_view fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error_);
    // Skipped when the vertex shader failed, so its log stays in error_.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram. They must match
    // the attribute numbers set up in GlMesh.
    glBindAttribLocation(id_, 0, "aPosition");
    glBindAttribLocation(id_, 1, "aNormal");
    glBindAttribLocation(id_, 2, "aUv");
    glLinkProgram(id_);
    // GL only marks attached shaders for deletion and keeps them until the program itself goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(id_);
        id_ = 0;
    }
}

// Swapping hands the old program to `o`, whose destructor frees it. The cached locations travel
// with the id because they are meaningful only for that program.
GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    std::swap(id_, o.id_);
    std::swap(error_, o.error_);
    std::swap(locations_, o.locations_);
    return *this;
}

GLint GlProgram::loc(const char* name) const {
    for (const auto& [n, l] : locations_)
        if (n == name) return l;
    GLint l = glGetUniformLocation(id_, name);
    // A name the program lacks is cached too, as -1, which the glUniform calls silently ignore.
    locations_.emplace_back(name, l);
    return l;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The vertex array records the attribute layout, the vertex buffer behind each attribute and the
// index buffer, so drawing later needs only the vertex array bound.
GlMesh::GlMesh(const MeshData& d) : count_(static_cast<GLsizei>(d.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)),
                 d.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so this has to come after
    // glBindVertexArray.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Captures the buffer now bound to GL_ARRAY_BUFFER; the last argument is a byte offset into
    // it, not a real address.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
}

GlMesh& GlMesh::operator=(GlMesh&& o) noexcept {
    std::swap(vao_, o.vao_);
    std::swap(vbo_, o.vbo_);
    std::swap(ibo_, o.ibo_);
    std::swap(count_, o.count_);
    return *this;
}

GlMesh::~GlMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// The buffer keeps its name, so the vertex array's pointers stay valid. The indices are untouched,
// so a shorter list would leave some pointing past the end.
void GlMesh::setVertices(const std::vector<MeshVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A new store each time: the driver need not wait for the draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlMesh::draw() const {
    glBindVertexArray(vao_);
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

// Binds nothing itself: bind() must come first, with the instance attributes set on that vertex
// array.
void GlMesh::drawInstances(int count) const {
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
}

GlTexture::GlTexture(const Pixmap& p, bool repeat, bool mipmaps) : w_(p.width()), h_(p.height()) {
    glGenTextures(1, &id_);
    // Replaces whatever texture was bound on the active unit, and leaves this one there.
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so the plain case must set GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
    std::swap(id_, o.id_);
    std::swap(w_, o.w_);
    std::swap(h_, o.h_);
    return *this;
}

GlTexture::~GlTexture() {
    if (id_) glDeleteTextures(1, &id_);
}

// Reads w_ * h_ * 4 bytes from `rgba`. Only level 0 is replaced, so smaller levels would keep the
// old picture.
void GlTexture::update(const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Specifying the image afresh (rather than a sub-image) lets the driver give it new storage,
    // so the frame's earlier draws that still read the old pixels need not finish first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace app
