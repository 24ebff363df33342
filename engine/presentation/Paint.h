#pragma once
// Surface painting. A Painter is a round brush (a colour and a radius in world units) that marks
// every PaintSurface it passes over while it is enabled. A PaintSurface keeps a grid of cells over
// its local xz square (centred on the object, `size` wide) and counts how much of it is painted:
// `ratio` runs from 0 (clean) to 1 (every cell painted). Painted cells show the surface's decal
// colour tinted by the painter's colour.
//
// Surfaces paint themselves in their late update from the painters enabled at that moment, at the
// painters' current positions (a brush moving faster than its diameter per frame leaves gaps).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class Painter : public Component {
  public:
    Color color{1, 1, 1, 1};
    float radius = 0.5f;

    void onEnable() override;
    void onDisable() override;
    // The enabled painters of every run (dead entries are dropped as they are met).
    static std::vector<Handle<Painter>>& enabledPainters();

    static void reflect(TypeBuilder<Painter>& t);
};

class PaintSurface : public Component {
  public:
    int cellsX = 32, cellsZ = 32;
    Vec2 size{1, 1};
    float reach = 0.5f;       // how far above or below the surface a brush still paints, in world units
    Color color{1, 1, 1, 1};  // the decal colour
    float ratio = 0;          // run time: painted cells over all cells

    // The grid, derived as the surface is painted (registered as properties, so tools and tests
    // read and restore it by name). Cells: 0 clean, else painted; row-major, x fastest. Cell
    // colours: the colour each painted cell shows.
    const std::vector<std::uint8_t>& cells() const { return cells_; }
    const std::vector<Color>& cellColors() const { return cellColors_; }
    int paintedCells() const { return paintedCells_; }
    // Goes up whenever a cell changes, so a renderer knows to refresh.
    int revision() const { return revision_; }

    // Paints the cells within `radius` (world units) of a world point near the surface; returns how
    // many cells became painted.
    int paintAt(Vec3 worldPoint, float radius, Color tint = Color::white());
    void clear();
    float coverage() const { return ratio; }

    void onCreate() override { ensureCells(); }
    void onLateUpdate() override;

    static void reflect(TypeBuilder<PaintSurface>& t);

  private:
    void ensureCells();
    void setCells(const std::vector<std::uint8_t>& v) { cells_ = v; }
    void setCellColors(const std::vector<Color>& v) { cellColors_ = v; }
    void setPaintedCells(int n) { paintedCells_ = n; }
    void setRevision(int r) { revision_ = r; }

    std::vector<std::uint8_t> cells_;
    std::vector<Color> cellColors_;
    int paintedCells_ = 0;
    int revision_ = 0;
};

}  // namespace engine
