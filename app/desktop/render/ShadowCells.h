#pragma once
// Where the frame's shadows can fall on a floor (a box lying flat): its unit square (local x and
// z) split into rectangles that some caster's shadow may reach and rectangles that none can. The
// renderer draws the second kind without the shadow compares: there every compare passes, so the
// pixels are the same. The rectangles partition the square, so each pixel of the floor is drawn
// once.
//
// Each caster's footprint is the box its shadow can cover on the floor, from the top face down to
// the bottom one (so shadows on the sides count), widened by the blur of the shadow's edge. The
// footprints' edges, snapped outwards to a grid of about a world unit, cut the square into cells;
// runs of cells alike, merged down the rows, become the rectangles. Faces of the floor turned away
// from the light lie in its own shadow: a thin strip along each such side is always reached. Pure
// code (no GL).
#include <vector>

#include "app/desktop/render/GlMath.h"

namespace app {

// A box in the world: its centre and half its three edges.
struct WorldBox {
    engine::Vec3 centre, half[3];
    // The unit cube under a transform.
    static WorldBox of(const Mat4& model);
    // The cube around a sphere.
    static WorldBox around(engine::Vec3 centre, float radius);
};

class ShadowCells {
  public:
    struct Rect {
        float x0, x1, z0, z1;  // in the floor's unit square; outer edges reach past it
        bool reached;
    };
    // Footprint edges snap to this many world units; past kMostRects the grid coarsens.
    static constexpr float kSnapWorld = 1.0f;
    static constexpr std::size_t kMostRects = 64;

    // Splits the floor `model` (the unit box) lit along `lightDir`, whose shadows blur `blur`
    // world units across the light, seen from `eye`; every caster but number `self` counts.
    // Returns false, with no rectangles, when the split cannot be trusted: the light grazes the
    // top or comes from below it, the eye is under the floor (its bottom shows, which its own
    // shadow darkens), or its axes are not square.
    bool split(const Mat4& model, engine::Vec3 lightDir, float blur, engine::Vec3 eye,
               const std::vector<WorldBox>& casters, std::size_t self);
    const std::vector<Rect>& rects() const { return rects_; }

  private:
    struct Span {
        float lo, hi;
    };
    struct Run {
        int i0, i1, j0;  // cells [i0, i1) of rows from j0
        bool reached;
    };
    engine::Vec3 local(engine::Vec3 v) const;
    bool addFootprint(const WorldBox& c);
    void cutAndMerge(float snapX, float snapZ);
    static void lines(const std::vector<Span>& spans, float snap, std::vector<float>& out);
    void close(const Run& r, int j1);
    void emit(Span x, Span z, bool reached);
    float edge(float v, const Span& domain) const;

    engine::Vec3 axes_[3], origin_, light_;
    float marginX_ = 0, marginZ_ = 0;
    // What the cells cover: the square, past its edges where its sides are lit, short of them by
    // the strips where they are not.
    Span domainX_{}, domainZ_{};
    std::vector<Span> spansX_, spansZ_;  // the footprints, clamped to the square
    std::vector<float> linesX_, linesZ_;
    std::vector<char> cells_;
    std::vector<Run> open_, next_;
    std::vector<Rect> rects_;
};

}  // namespace app
