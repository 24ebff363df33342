#include "app/desktop/render/ShadowCells.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec3;

namespace {

// The width of the always-reached strips along sides in the floor's own shadow, in its square.
constexpr float kStrip = 1e-4f;

float snapDown(float v, float snap) {
    return std::max(-0.5f, std::floor(v / snap) * snap);
}

float snapUp(float v, float snap) {
    return std::min(0.5f, std::ceil(v / snap) * snap);
}

int lineIndex(const std::vector<float>& lines, float v) {
    return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
}

}  // namespace

WorldBox WorldBox::of(const Mat4& model) {
    return {model.axis(3), {model.axis(0) * 0.5f, model.axis(1) * 0.5f, model.axis(2) * 0.5f}};
}

WorldBox WorldBox::around(Vec3 centre, float radius) {
    return {centre, {Vec3{radius, 0, 0}, Vec3{0, radius, 0}, Vec3{0, 0, radius}}};
}

Vec3 ShadowCells::local(Vec3 v) const {
    return {Vec3::dot(v, axes_[0]), Vec3::dot(v, axes_[1]), Vec3::dot(v, axes_[2])};
}

bool ShadowCells::split(const Mat4& model, Vec3 lightDir, float blur, Vec3 eye,
                        const std::vector<WorldBox>& casters, std::size_t self) {
    rects_.clear();
    float len[3];
    for (int i = 0; i < 3; ++i) {
        Vec3 a = model.axis(i);
        len[i] = a.length();
        if (len[i] < 1e-6f) return false;
        axes_[i] = a / (len[i] * len[i]);  // with square axes, a row of the inverse
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(Vec3::dot(model.axis(i), model.axis(j))) > 1e-3f * len[i] * len[j]) return false;
    origin_ = model.axis(3);
    float lightLen = lightDir.length();
    if (lightLen < 1e-6f || local(eye - origin_).y <= -0.5f) return false;
    // How squarely the light meets the top: a shadow's edge stretches by the inverse across it.
    float facing = -Vec3::dot(model.axis(1), lightDir) / (len[1] * lightLen);
    if (facing < 0.1f) return false;
    light_ = local(lightDir);
    marginX_ = blur / facing / len[0], marginZ_ = blur / facing / len[2];
    // A side whose outward normal goes along the light lies in the floor's own shadow.
    domainX_ = {light_.x <= 0 ? -0.5f + kStrip : -1.0f, light_.x >= 0 ? 0.5f - kStrip : 1.0f};
    domainZ_ = {light_.z <= 0 ? -0.5f + kStrip : -1.0f, light_.z >= 0 ? 0.5f - kStrip : 1.0f};
    spansX_.clear(), spansZ_.clear();
    for (std::size_t i = 0; i < casters.size(); ++i)
        if (i != self) addFootprint(casters[i]);
    // Coarser cells until the rectangles are few; at a snap of the whole square there is one cell.
    for (float snapX = kSnapWorld / len[0], snapZ = kSnapWorld / len[2];; snapX *= 2, snapZ *= 2) {
        rects_.clear();
        cutAndMerge(snapX, snapZ);
        if (rects_.size() <= kMostRects || (snapX >= 1 && snapZ >= 1)) break;
    }
    if (domainX_.lo > -1) rects_.push_back({-1, domainX_.lo, -1, 1, true});
    if (domainX_.hi < 1) rects_.push_back({domainX_.hi, 1, -1, 1, true});
    if (domainZ_.lo > -1) rects_.push_back({domainX_.lo, domainX_.hi, -1, domainZ_.lo, true});
    if (domainZ_.hi < 1) rects_.push_back({domainX_.lo, domainX_.hi, domainZ_.hi, 1, true});
    return true;
}

// Along the light, a point p of the box lands on its height h at x = p.x - k (p.y - h), with k
// the light's slope: linear in p, so the box's corners bound it, and h runs over the floor's
// height.
bool ShadowCells::addFootprint(const WorldBox& c) {
    float kx = light_.x / light_.y, kz = light_.z / light_.y;
    Vec3 centre = local(c.centre - origin_);
    float cx = centre.x - kx * centre.y, cz = centre.z - kz * centre.y;
    float ex = 0.5f * std::fabs(kx) + marginX_, ez = 0.5f * std::fabs(kz) + marginZ_;
    for (const Vec3& h : c.half) {
        Vec3 l = local(h);
        ex += std::fabs(l.x - kx * l.y);
        ez += std::fabs(l.z - kz * l.y);
    }
    if (cx + ex < -0.5f || cx - ex > 0.5f || cz + ez < -0.5f || cz - ez > 0.5f) return false;
    spansX_.push_back({std::max(cx - ex, -0.5f), std::min(cx + ex, 0.5f)});
    spansZ_.push_back({std::max(cz - ez, -0.5f), std::min(cz + ez, 0.5f)});
    return true;
}

void ShadowCells::lines(const std::vector<Span>& spans, float snap, std::vector<float>& out) {
    out.clear();
    for (const Span& s : spans) out.insert(out.end(), {snapDown(s.lo, snap), snapUp(s.hi, snap)});
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

void ShadowCells::cutAndMerge(float snapX, float snapZ) {
    if (spansX_.empty()) return emit(domainX_, domainZ_, false);
    lines(spansX_, snapX, linesX_);
    lines(spansZ_, snapZ, linesZ_);
    // What lies past the footprints' lines is reached by none.
    emit(domainX_, {domainZ_.lo, linesZ_.front()}, false);
    emit(domainX_, {linesZ_.back(), domainZ_.hi}, false);
    emit({domainX_.lo, linesX_.front()}, {linesZ_.front(), linesZ_.back()}, false);
    emit({linesX_.back(), domainX_.hi}, {linesZ_.front(), linesZ_.back()}, false);
    const int nx = static_cast<int>(linesX_.size()) - 1, nz = static_cast<int>(linesZ_.size()) - 1;
    if (nx < 1 || nz < 1) return;
    cells_.assign(static_cast<std::size_t>(nx * nz), 0);
    for (std::size_t f = 0; f < spansX_.size(); ++f) {
        int i0 = lineIndex(linesX_, snapDown(spansX_[f].lo, snapX)),
            i1 = lineIndex(linesX_, snapUp(spansX_[f].hi, snapX));
        int j0 = lineIndex(linesZ_, snapDown(spansZ_[f].lo, snapZ)),
            j1 = lineIndex(linesZ_, snapUp(spansZ_[f].hi, snapZ));
        for (int j = j0; j < j1; ++j) std::fill_n(&cells_[static_cast<std::size_t>(j * nx + i0)], i1 - i0, 1);
    }
    // Each row's runs of like cells; a run just like one of the row before continues it.
    open_.clear();
    for (int j = 0; j < nz; ++j) {
        next_.clear();
        std::size_t k = 0;
        for (int i0 = 0; i0 < nx;) {
            bool reached = cells_[static_cast<std::size_t>(j * nx + i0)] != 0;
            int i1 = i0 + 1;
            while (i1 < nx && (cells_[static_cast<std::size_t>(j * nx + i1)] != 0) == reached) ++i1;
            while (k < open_.size() && open_[k].i0 < i0) close(open_[k++], j);
            bool continues =
                k < open_.size() && open_[k].i0 == i0 && open_[k].i1 == i1 && open_[k].reached == reached;
            next_.push_back({i0, i1, continues ? open_[k].j0 : j, reached});
            if (continues) ++k;
            i0 = i1;
        }
        while (k < open_.size()) close(open_[k++], j);
        std::swap(open_, next_);
    }
    for (const Run& r : open_) close(r, nz);
}

void ShadowCells::close(const Run& r, int j1) {
    emit({linesX_[static_cast<std::size_t>(r.i0)], linesX_[static_cast<std::size_t>(r.i1)]},
         {linesZ_[static_cast<std::size_t>(r.j0)], linesZ_[static_cast<std::size_t>(j1)]}, r.reached);
}

// Lines on the square's edges move out to the domain's, so what lies on a side stays in.
float ShadowCells::edge(float v, const Span& domain) const {
    if (v <= -0.5f) return domain.lo;
    if (v >= 0.5f) return domain.hi;
    return std::clamp(v, domain.lo, domain.hi);
}

void ShadowCells::emit(Span x, Span z, bool reached) {
    Rect r{edge(x.lo, domainX_), edge(x.hi, domainX_), edge(z.lo, domainZ_), edge(z.hi, domainZ_), reached};
    if (r.x0 < r.x1 && r.z0 < r.z1) rects_.push_back(r);
}

}  // namespace app
