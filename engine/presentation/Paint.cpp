/*
 * Marks grid cells of a surface as round brushes pass over it. Enabled painters sit in one static
 * list shared by all runs; in its late update each surface walks that list and calls paintAt() for
 * the painters of its own run. paintAt() sets cells and colours, then brings the painted count,
 * the ratio and the revision up to date together. The cell arrays must match cellsX times cellsZ,
 * which ensureCells() restores before any painting or clearing.
 */
#include "engine/presentation/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::vector<Handle<Painter>>& Painter::enabledPainters() {
    static std::vector<Handle<Painter>> painters;
    return painters;
}

void Painter::onEnable() {
    enabledPainters().emplace_back(this);
}

void Painter::onDisable() {
    auto& list = enabledPainters();
    // Drops handles whose painter is gone along with this one.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Handle<Painter>& h) { return !h || h == this; }),
        list.end());
}

void PaintSurface::reflect(TypeBuilder<PaintSurface>& t) {
    t.field("cellsX", &PaintSurface::cellsX)
        .field("cellsZ", &PaintSurface::cellsZ)
        .field("size", &PaintSurface::size)
        .field("reach", &PaintSurface::reach)
        .field("color", &PaintSurface::color)
        .property("cells", &PaintSurface::cells, &PaintSurface::setCells)
        .property("cellColors", &PaintSurface::cellColors, &PaintSurface::setCellColors)
        .property("paintedCells", &PaintSurface::paintedCells, &PaintSurface::setPaintedCells)
        .field("ratio", &PaintSurface::ratio)
        .property("revision", &PaintSurface::revision, &PaintSurface::setRevision);
}

// The cell counts are public and may change at any time, so they are clamped to 1..1024 here. A
// new total wipes the paint and its count, as old indices would point at other places.
void PaintSurface::ensureCells() {
    cellsX = std::clamp(cellsX, 1, 1024);
    cellsZ = std::clamp(cellsZ, 1, 1024);
    auto n = static_cast<std::size_t>(cellsX) * static_cast<std::size_t>(cellsZ);
    if (cells_.size() != n) {
        cells_.assign(n, 0);
        paintedCells_ = 0;
        ratio = 0;
    }
    if (cellColors_.size() != n) cellColors_.assign(n, Color::white());
}

// Cell colours stay as they were: a colour means something only where its cell is painted. The
// revision rises even if the surface was already clean.
void PaintSurface::clear() {
    ensureCells();
    std::fill(cells_.begin(), cells_.end(), std::uint8_t{0});
    paintedCells_ = 0;
    ratio = 0;
    ++revision_;
}

int PaintSurface::paintAt(Vec3 worldPoint, float radius, Color tint) {
    if (!hasObject() || radius <= 0) return 0;
    ensureCells();
    const SceneObject& o = object();
    Vec3 scale = o.lossyScale();
    Vec3 local = o.inverseTransformPoint(worldPoint);
    // The height is scaled to world units before the test. With reach 0.5 and radius 0.5 a brush
    // paints from up to 1 unit above or below.
    if (std::fabs(local.y * scale.y) > reach + radius) return 0;
    // Work in world units along the surface so a stretched surface still paints round marks.
    float sx = std::fabs(scale.x) > 1e-6f ? std::fabs(scale.x) : 1e-6f;
    float sz = std::fabs(scale.z) > 1e-6f ? std::fabs(scale.z) : 1e-6f;
    float cellW = size.x / static_cast<float>(cellsX), cellD = size.y / static_cast<float>(cellsZ);
    float u0 = local.x + size.x * 0.5f, v0 = local.z + size.y * 0.5f;  // local coords from the corner
    // The box of cells the brush may touch, cut to the grid. With size 1, 32 cells, scale 1,
    // radius 0.1 and the brush at the centre, u0 is 0.5 and x runs from 12 to 19. A brush off the
    // grid gives an empty range, so the loops do nothing.
    int xLo = std::max(0, static_cast<int>(std::floor((u0 - radius / sx) / cellW)));
    int xHi = std::min(cellsX - 1, static_cast<int>(std::floor((u0 + radius / sx) / cellW)));
    int zLo = std::max(0, static_cast<int>(std::floor((v0 - radius / sz) / cellD)));
    int zHi = std::min(cellsZ - 1, static_cast<int>(std::floor((v0 + radius / sz) / cellD)));
    int fresh = 0;
    bool recoloured = false;
    Color shown{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    for (int z = zLo; z <= zHi; ++z)
        for (int x = xLo; x <= xHi; ++x) {
            float dx = ((static_cast<float>(x) + 0.5f) * cellW - u0) * sx;
            float dz = ((static_cast<float>(z) + 0.5f) * cellD - v0) * sz;
            // A cell is painted when its centre lies within the radius. In the example above cell
            // 12 is centred 0.109 away and is skipped, while cell 13, at 0.078, is painted. A
            // brush smaller than a cell can miss every centre.
            if (dx * dx + dz * dz > radius * radius) continue;
            auto i =
                static_cast<std::size_t>(z) * static_cast<std::size_t>(cellsX) + static_cast<std::size_t>(x);
            if (!cells_[i]) {
                cells_[i] = 1;
                ++fresh;
            }
            // The latest colour replaces the old one without blending. Recolouring a painted cell
            // raises the revision but not the count returned.
            if (cellColors_[i] != shown) {
                cellColors_[i] = shown;
                recoloured = true;
            }
        }
    if (fresh > 0) {
        paintedCells_ += fresh;
        ratio = static_cast<float>(paintedCells_) / static_cast<float>(cells_.size());
    }
    // A stroke over cells_ already painted alike changes nothing a renderer would redraw.
    if (fresh > 0 || recoloured) ++revision_;
    return fresh;
}

void PaintSurface::onLateUpdate() {
    auto& painters = Painter::enabledPainters();
    for (std::size_t i = 0; i < painters.size(); ++i) {
        Painter* p = painters[i].get();
        // The list spans runs, so a painter from another run must be skipped. Where brushes
        // overlap, the painter enabled last sets the colour.
        if (!p || !p->hasObject() || !p->isActiveAndEnabled() || &p->runtime() != &runtime()) continue;
        paintAt(p->object().position(), p->radius, p->color);
    }
}

void Painter::reflect(TypeBuilder<Painter>& t) {
    t.field("color", &Painter::color).field("radius", &Painter::radius);
}

}  // namespace engine
