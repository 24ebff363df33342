#pragma once
// An RGBA8 image in memory with anti-aliased shape drawing (signed distances, one pixel of soft
// edge), used to make the game's textures and pictures in code. Coordinates: pixels, origin at the
// top left, y down (as images are stored).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vec.h"

namespace app {

class Pixmap {
  public:
    Pixmap() = default;
    Pixmap(int w, int h, engine::Color fill = engine::Color::clear());
    int width() const { return w_; }
    int height() const { return h_; }
    const std::uint8_t* data() const { return px_.data(); }
    engine::Color at(int x, int y) const;
    void set(int x, int y, engine::Color c);
    // Blends colour c over the pixel with coverage a (0..1).
    void blend(int x, int y, engine::Color c, float a);

    // Fills where sdf(x, y) < 0 (distance in pixels, negative inside) with a soft one-pixel edge.
    void fillSdf(engine::Color c, const std::function<float(float, float)>& sdf);
    void fillCircle(float cx, float cy, float r, engine::Color c);
    void fillRing(float cx, float cy, float r, float thickness, engine::Color c);
    void fillRoundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color c);
    // A convex or concave polygon (even-odd), points in pixels.
    void fillPolygon(const std::vector<engine::Vec2>& points, engine::Color c);
    void strokeLine(engine::Vec2 a, engine::Vec2 b, float thickness, engine::Color c);
    // An arc of a ring from angle a0 to a1 (radians, 0 = right, counter-clockwise on screen).
    void strokeArc(float cx, float cy, float r, float thickness, float a0, float a1, engine::Color c);

  private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

// Signed distance helpers shared by the drawings.
float sdCircle(float x, float y, float cx, float cy, float r);
float sdRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r);
float sdSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);

}  // namespace app
