#pragma once
// Owning wrappers of the OpenGL objects the renderer uses: programs, meshes and textures. Each is
// move-only and frees its object when destroyed (a context must be current).
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop/art/MeshFactory.h"
#include "app/desktop/art/Pixmap.h"
#include "app/desktop/render/GlMath.h"

namespace app {

class GlProgram {
  public:
    GlProgram() = default;
    // Compiles and links; on failure `error()` holds the driver's log and the program is invalid.
    GlProgram(std::string_view vertex, std::string_view fragment);
    GlProgram(GlProgram&& o) noexcept
        : id_(o.id_), error_(std::move(o.error_)), locations_(std::move(o.locations_)) {
        o.id_ = 0;
    }
    GlProgram& operator=(GlProgram&& o) noexcept;
    ~GlProgram();
    bool valid() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    void use() const { glUseProgram(id_); }
    // Looked up once per name: the driver's lookup is a string search, and the renderer sets a
    // dozen uniforms per mesh every frame.
    GLint loc(const char* name) const;
    void set(const char* name, const Mat4& m) const { glUniformMatrix4fv(loc(name), 1, GL_FALSE, m.m); }
    void set(const char* name, float v) const { glUniform1f(loc(name), v); }
    void set(const char* name, int v) const { glUniform1i(loc(name), v); }
    void set(const char* name, engine::Vec2 v) const { glUniform2f(loc(name), v.x, v.y); }
    void set(const char* name, engine::Vec3 v) const { glUniform3f(loc(name), v.x, v.y, v.z); }
    void set(const char* name, engine::Color c) const { glUniform4f(loc(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, float x, float y, float z, float w) const {
        glUniform4f(loc(name), x, y, z, w);
    }

  private:
    GLuint id_ = 0;
    std::string error_;
    mutable std::vector<std::pair<std::string, GLint>> locations_;
};

class GlMesh {
  public:
    GlMesh() = default;
    explicit GlMesh(const MeshData& data);
    GlMesh(GlMesh&& o) noexcept : vao_(o.vao_), vbo_(o.vbo_), ibo_(o.ibo_), count_(o.count_) {
        o.vao_ = o.vbo_ = o.ibo_ = 0;
    }
    GlMesh& operator=(GlMesh&& o) noexcept;
    ~GlMesh();
    void draw() const;
    // Binds the mesh's vertex array, then draws `count` instances of it (their attributes set
    // by the caller on the bound array).
    void bind() const { glBindVertexArray(vao_); }
    void drawInstances(int count) const;
    int triangles() const { return count_ / 3; }
    // Replaces the vertices of a mesh (as many as it was made with) for a shape that moves.
    void setVertices(const std::vector<MeshVertex>& vertices);

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei count_ = 0;
};

class GlTexture {
  public:
    GlTexture() = default;
    // Uploads an RGBA pixmap (rows top first, so v = 0 is the top row), mipmapped, repeating or clamped.
    GlTexture(const Pixmap& p, bool repeat, bool mipmaps = true);
    GlTexture(GlTexture&& o) noexcept : id_(o.id_), w_(o.w_), h_(o.h_) { o.id_ = 0; }
    GlTexture& operator=(GlTexture&& o) noexcept;
    ~GlTexture();
    // Replaces the pixels of a texture of the same size (no mipmaps).
    void update(const std::uint8_t* rgba);
    void bind(int unit) const {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id_);
    }
    GLuint id() const { return id_; }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    GLuint id_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace app
