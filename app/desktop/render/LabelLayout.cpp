/*
 * Decides which labels show by visiting them from nearest to farthest and testing each against the
 * screen edges, the covered areas and the labels already accepted.
 */
#include "app/desktop/render/LabelLayout.h"

#include <algorithm>
#include <numeric>

namespace app {

bool LabelLayout::overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // Strict comparisons let rectangles touch: one spanning x 0 to 10 does not overlap one
    // starting at 10.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void LabelLayout::place(std::vector<Label>& labels, const std::vector<engine::ScreenRect>& covered,
                        float width, float height) {
    order_.resize(labels.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Sorts indices so the caller's labels stay in place; at equal depth the earlier label wins.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].depth < labels[b].depth; });
    placed_.clear();
    for (std::size_t i : order_) {
        Label& l = labels[i];
        const engine::ScreenRect& r = l.rect;
        bool onScreen =
            l.depth > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
        auto hits = [&](const engine::ScreenRect& o) { return overlap(r, o); };
        l.shown = onScreen && std::none_of(covered.begin(), covered.end(), hits) &&
                  std::none_of(placed_.begin(), placed_.end(), hits);
        // Only shown labels take up room, so a hidden near label does not block one behind it.
        if (l.shown) placed_.push_back(r);
    }
}

}  // namespace app
