#pragma once
// Batches textured, tinted quads with per-quad extras (rounded corners, horizontal / vertical /
// radial fill) and draws them with one shader, flushing when the texture changes. The UI draws
// with a pixel projection; the scene's sprites, labels and particles with the camera's.
#include <vector>

#include "app/desktop/render/GlResources.h"
#include "engine/ui/FillMethod.h"

namespace app {

struct QuadStyle {
    engine::Color color;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture rectangle; v0 at the quad's top edge
    engine::FillMethod fill = engine::FillMethod::None;
    float fillAmount = 1;
    // Horizontal and vertical: 1 fills from the right or top. Radial: the start as a turn clockwise
    // from the top (0..1), plus 2 for a counter-clockwise wedge.
    float fillOrigin = 0;
    float cornerRadius = 0;  // in the units of `size`
    engine::Vec2 size{1, 1};
};

class QuadBatch {
  public:
    bool init(std::string& error);
    void begin(const Mat4& matrix);
    // Corners: bottom left, bottom right, top right, top left.
    void quad(const engine::Vec3 corners[4], GLuint texture, const QuadStyle& style);
    void end() { flush(); }
    GLuint whiteTexture() const { return white_.id(); }

  private:
    void flush();
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    GlTexture white_;
    GLuint texture_ = 0;
    std::vector<float> data_;
};

}  // namespace app
