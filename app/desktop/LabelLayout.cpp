/*
 * Decides which labels may be shown without covering each other, the given rectangles or the
 * screen's edge; nearer labels claim their space first.
 */
#include "app/desktop/LabelLayout.h"

#include <algorithm>
#include <numeric>

namespace app {

bool LabelLayout::overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // Strict comparisons let touching edges pass: spans 0 to 10 and 10 to 20 don't overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void LabelLayout::place(std::vector<Label>& labels, const std::vector<engine::ScreenRect>& covered,
                        float width, float height) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so labels at equal depth keep their input order and don't swap between frames.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].depth < labels[b].depth; });
    // Points into labels, which must not be resized during the loop.
    std::vector<const engine::ScreenRect*> placed;
    for (std::size_t i : order) {
        Label& l = labels[i];
        const engine::ScreenRect& r = l.rect;
        bool onScreen =
            l.depth > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
        auto hits = [&](const engine::ScreenRect& o) { return overlap(r, o); };
        l.shown =
            onScreen && std::none_of(covered.begin(), covered.end(), hits) &&
            std::none_of(placed.begin(), placed.end(), [&](const engine::ScreenRect* o) { return hits(*o); });
        if (l.shown) placed.push_back(&r);
    }
}

}  // namespace app
