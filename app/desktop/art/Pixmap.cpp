/*
 * Draws anti-aliased shapes into an RGBA8 buffer. Each shape method wraps a signed distance
 * function and hands it to fillSdf, which turns distance into coverage for every pixel and passes
 * it to blend, which composites over what is there and stores through set. Later shapes therefore
 * cover earlier ones, and the order of calls matters.
 */
#include "app/desktop/art/Pixmap.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace app {

using engine::Color;
using engine::Vec2;

namespace {
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(engine::mathf::clamp01(v) * 255.0f));
}
}  // namespace

Pixmap::Pixmap(int w, int h, Color fill) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h) * 4) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) set(x, y, fill);
}

// Unlike set and blend, this does no bounds check: x and y must lie inside the image.
Color Pixmap::at(int x, int y) const {
    const std::uint8_t* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Pixmap::set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[static_cast<std::size_t>(y * w_ + x) * 4];
    p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
}

// Source-over with colours not premultiplied by alpha, hence the division by the resulting alpha.
// Half coverage of opaque white over opaque black gives alpha 1 and grey 0.5; over a fully
// transparent pixel the colour stays c and only alpha drops to 0.5.
void Pixmap::blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    Color d = at(x, y);
    float sa = engine::mathf::clamp01(a * c.a);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / oa; };
    set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa});
}

void Pixmap::fillSdf(Color c, const std::function<float(float, float)>& sdf) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Distances are taken at pixel centres. Coverage is 0.5 on the outline, full from
            // 0.625 inside and none from 0.625 outside, so the 0.75 cutoff only skips pixels that
            // would not change.
            float d = sdf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d < 0.75f) blend(x, y, c, engine::mathf::clamp01(0.5f - d / 1.25f));
        }
}

float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float sdRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // hx and hy are the half sizes of the rectangle left after shrinking by r; subtracting r at
    // the end grows it back with round corners. r should not exceed half the shorter side.
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // The floor under the divisor covers a equal to b, where the result is the distance to that
    // point.
    float h = engine::mathf::clamp01(Vec2::dot(pa, ba) / std::max(Vec2::dot(ba, ba), 1e-6f));
    return (pa - ba * h).length();
}

void Pixmap::fillCircle(float cx, float cy, float r, Color c) {
    fillSdf(c, [=](float x, float y) { return sdCircle(x, y, cx, cy, r); });
}

void Pixmap::fillRing(float cx, float cy, float r, float t, Color c) {
    // r is the middle of the band: radius 54 with thickness 16 covers 46 to 62.
    fillSdf(c, [=](float x, float y) { return std::fabs(sdCircle(x, y, cx, cy, r)) - t * 0.5f; });
}

void Pixmap::fillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    fillSdf(c, [=](float x, float y) { return sdRoundedRect(x, y, x0, y0, x1, y1, radius); });
}

void Pixmap::strokeLine(Vec2 a, Vec2 b, float t, Color c) {
    fillSdf(c, [=](float x, float y) { return sdSegment({x, y}, a, b) - t * 0.5f; });
}

void Pixmap::strokeArc(float cx, float cy, float r, float t, float a0, float a1, Color c) {
    fillSdf(c, [=](float x, float y) {
        float ang = std::atan2(-(y - cy), x - cx);  // counter-clockwise on screen
        // rel is the angle past a0, lifted to be non-negative. From -0.9 to 0.9 the span is 1.8; a
        // pixel at -1.5 gives -0.6, then about 5.68, and falls to the caps. This needs a1 >= a0,
        // and a0 no lower than -pi because rel is never reduced.
        float span = a1 - a0, rel = ang - a0;
        while (rel < 0) rel += 2 * engine::mathf::kPi;
        if (rel <= span) return std::fabs(sdCircle(x, y, cx, cy, r)) - t * 0.5f;
        // Round caps at both ends.
        Vec2 e0{cx + std::cos(a0) * r, cy - std::sin(a0) * r},
            e1{cx + std::cos(a1) * r, cy - std::sin(a1) * r};
        return std::min(Vec2::distance({x, y}, e0), Vec2::distance({x, y}, e1)) - t * 0.5f;
    });
}

void Pixmap::fillPolygon(const std::vector<Vec2>& pts, Color c) {
    fillSdf(c, [&](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j starts at the last point, which closes the outline. With no points the loop does not
        // run and nothing is drawn.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, sdSegment({x, y}, pts[j], pts[i]));
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    });
}

}  // namespace app
