#include "app/desktop/render/ShadowReach.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec3;

namespace {

Vec3 minOf(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 maxOf(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vec3 absOf(Vec3 a) {
    return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
}

// A caster's pieces are no longer than this many times their width, so a long rail reaches only
// the strip beside it rather than the rectangle around its whole length.
constexpr float kPieceAspect = 2;
constexpr int kMostPieces = 256;

}  // namespace

WorldBox WorldBox::of(const Mat4& model) {
    return {model.axis(3), {model.axis(0) * 0.5f, model.axis(1) * 0.5f, model.axis(2) * 0.5f}};
}

void ShadowReach::begin(const Mat4& viewProj, Vec3 lightDir, const WorldBox& receiver, float margin,
                        int width, int height) {
    viewProj_ = viewProj, receiver_ = receiver, margin_ = margin, width_ = width, height_ = height;
    light_ = lightDir.sqrLength() > 1e-8f ? lightDir.normalized() : Vec3{0, -1, 0};
    // A light that grazes the ground throws shadows too long to bound.
    all_ = light_.y > -0.05f;
    Vec3 e = absOf(receiver.half[0]) + absOf(receiver.half[1]) + absOf(receiver.half[2]);
    lo_ = receiver.centre - e, hi_ = receiver.centre + e;
    bands_.resize(static_cast<std::size_t>(std::max((height + kBand - 1) / kBand, 0)));
    for (auto& b : bands_) b.clear();
}

void ShadowReach::addCaster(const WorldBox& c, float pad) {
    if (all_) return;
    int longest = 0;
    for (int i = 1; i < 3; ++i)
        if (c.half[i].sqrLength() > c.half[longest].sqrLength()) longest = i;
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != longest) across = std::max(across, c.half[i].length());
    float along = c.half[longest].length();
    int pieces = std::clamp(static_cast<int>(std::ceil(along / (kPieceAspect * std::max(across, 0.05f)))), 1,
                            kMostPieces);
    Vec3 step = c.half[longest] * (2.0f / static_cast<float>(pieces));
    Vec3 e = absOf(step * 0.5f);
    for (int i = 0; i < 3; ++i)
        if (i != longest) e += absOf(c.half[i]);
    e += Vec3{pad + margin_, pad + margin_, pad + margin_};
    Vec3 first = c.centre - c.half[longest] + step * 0.5f;
    for (int k = 0; k < pieces; ++k) {
        Vec3 m = first + step * static_cast<float>(k);
        sweep(m - e, m + e);
    }
}

// The piece's column along the light, down to the receiver's floor, where it meets the receiver.
void ShadowReach::sweep(Vec3 lo, Vec3 hi) {
    float t = std::max(0.0f, (hi.y - lo_.y) / -light_.y);
    Vec3 sLo = minOf(lo, lo + light_ * t), sHi = maxOf(hi, hi + light_ * t);
    sLo = maxOf(sLo, lo_ - Vec3{margin_, margin_, margin_}),
    sHi = minOf(sHi, hi_ + Vec3{margin_, margin_, margin_});
    if (sLo.x <= sHi.x && sLo.y <= sHi.y && sLo.z <= sHi.z) cover(sLo, sHi);
}

void ShadowReach::addSelf(Vec3 eye) {
    if (all_) return;
    // Each face turned from the light (or edge on) is a flat box of its own; the filter's margin
    // covers the light-facing faces' rims.
    for (int i = 0; i < 3; ++i)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n = receiver_.half[i] * side;
            if (Vec3::dot(n, light_) < -1e-4f * n.length()) continue;     // faces the light
            if (Vec3::dot(n, eye - receiver_.centre - n) <= 0) continue;  // culled
            WorldBox face{receiver_.centre + n, {}};
            face.half[0] = receiver_.half[(i + 1) % 3], face.half[1] = receiver_.half[(i + 2) % 3];
            face.half[2] = Vec3{};
            addCaster(face);
        }
}

void ShadowReach::cover(Vec3 lo, Vec3 hi) {
    // The box's corners and, where an edge passes the eye's plane, the point just before it: the
    // hull of these bounds what of the box can show.
    constexpr float kEye = 1e-3f;
    float cx[8], cy[8], cw[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        Vec3 c = viewProj_.point(p);
        cx[i] = c.x, cy[i] = c.y;
        cw[i] = viewProj_.at(3, 0) * p.x + viewProj_.at(3, 1) * p.y + viewProj_.at(3, 2) * p.z +
                viewProj_.at(3, 3);
    }
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    auto add = [&](float x, float y, float w) {
        float sx = (x / w * 0.5f + 0.5f) * static_cast<float>(width_);
        float sy = (y / w * 0.5f + 0.5f) * static_cast<float>(height_);
        x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    };
    for (int i = 0; i < 8; ++i) {
        if (cw[i] >= kEye) add(cx[i], cy[i], cw[i]);
        for (int bit : {1, 2, 4}) {
            int j = i | bit;
            if (j == i || (cw[i] >= kEye) == (cw[j] >= kEye)) continue;
            float f = (kEye - cw[i]) / (cw[j] - cw[i]);
            add(cx[i] + (cx[j] - cx[i]) * f, cy[i] + (cy[j] - cy[i]) * f, kEye);
        }
    }
    // A pixel whose centre lies just outside the outline may still be shaded by an edge beside it.
    int px0 = static_cast<int>(std::clamp(std::floor(x0) - 1, 0.0f, static_cast<float>(width_)));
    int px1 = static_cast<int>(std::clamp(std::ceil(x1) + 1, 0.0f, static_cast<float>(width_)));
    int py0 = static_cast<int>(std::clamp(std::floor(y0) - 1, 0.0f, static_cast<float>(height_)));
    int py1 = static_cast<int>(std::clamp(std::ceil(y1) + 1, 0.0f, static_cast<float>(height_)));
    if (px0 >= px1 || py0 >= py1) return;
    for (int b = py0 / kBand; b <= (py1 - 1) / kBand; ++b)
        addSpan(bands_[static_cast<std::size_t>(b)], {px0, px1});
}

// Keeps a band's spans apart and in order, joining what touches; past the limit, the two with the
// narrowest gap between them become one.
void ShadowReach::addSpan(std::vector<Span>& band, Span s) {
    auto it = band.begin();
    while (it != band.end() && it->x1 < s.x0) ++it;
    auto last = it;
    while (last != band.end() && last->x0 <= s.x1)
        s = {std::min(s.x0, last->x0), std::max(s.x1, last->x1)}, ++last;
    it = band.erase(it, last);
    band.insert(it, s);
    if (band.size() <= kSpansPerBand) return;
    std::size_t join = 0;
    for (std::size_t i = 1; i + 1 < band.size(); ++i)
        if (band[i + 1].x0 - band[i].x1 < band[join + 1].x0 - band[join].x1) join = i;
    band[join].x1 = band[join + 1].x1;
    band.erase(band.begin() + static_cast<std::ptrdiff_t>(join) + 1);
}

void ShadowReach::finish() {
    reached_.clear();
    if (all_) {
        reached_.push_back({0, 0, width_, height_});
        return;
    }
    // Runs of bands with the same spans become one rectangle a span.
    const auto same = [](const std::vector<Span>& a, const std::vector<Span>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Span& p, const Span& q) { return p.x0 == q.x0 && p.x1 == q.x1; });
    };
    for (std::size_t b = 0; b < bands_.size();) {
        std::size_t e = b + 1;
        while (e < bands_.size() && same(bands_[e], bands_[b])) ++e;
        int y0 = static_cast<int>(b) * kBand, y1 = std::min(static_cast<int>(e) * kBand, height_);
        for (const Span& s : bands_[b]) reached_.push_back({s.x0, y0, s.x1 - s.x0, y1 - y0});
        b = e;
    }
}

}  // namespace app
