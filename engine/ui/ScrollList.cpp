/*
 * Stacks the list's active children downwards from its top edge and shifts them all by one scroll
 * offset. Dragging, setting the offset and the per-frame update all end in layoutChildren, which
 * clamps the offset and then rewrites the children's anchors, pivots and positions.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class F>
void forEachItem(const SceneObject& list, F&& fn) {
    for (std::size_t i = 0; i < list.childCount(); ++i) {
        SceneObject& c = *list.children()[i];
        if (!c.activeSelf() || c.destroyed()) continue;
        if (auto* rt = c.getComponent<RectTransform>()) fn(*rt);
    }
}
}  // namespace

void ScrollList::reflect(TypeBuilder<ScrollList>& t) {
    t.field("spacing", &ScrollList::spacing)
        .field("paddingTop", &ScrollList::paddingTop)
        .field("paddingBottom", &ScrollList::paddingBottom)
        .field("paddingSide", &ScrollList::paddingSide)
        .field("stretchWidth", &ScrollList::stretchWidth)
        .field("clipChildren", &ScrollList::clipChildren)
        .property("scrollOffset", &ScrollList::scrollOffset, &ScrollList::setScrollOffset);
}

float ScrollList::contentHeight() const {
    float h = paddingTop + paddingBottom;
    int n = 0;
    forEachItem(object(), [&](RectTransform& rt) {
        h += rt.sizeDelta.y;
        ++n;
    });
    // Spacing lies only between items: heights 100 and 50 with spacing 10 and paddingTop 5 give
    // 165, and an empty list gets none.
    return h + spacing * static_cast<float>(std::max(0, n - 1));
}

float ScrollList::maxScroll() const {
    auto* rt = getComponent<RectTransform>();
    float viewport = rt ? rt->size().y : 0;
    return std::max(0.0f, contentHeight() - viewport);
}

void ScrollList::setScrollOffset(float offset) {
    // Stored unclamped; the next layoutChildren brings it into range.
    scrollOffset_ = offset;
    if (hasObject() && object().live()) layoutChildren();
}

void ScrollList::layoutChildren() {
    // Clamped on every layout, so a list whose content shrinks scrolls back by itself.
    scrollOffset_ = std::clamp(scrollOffset_, 0.0f, maxScroll());
    float y = paddingTop;
    forEachItem(object(), [&](RectTransform& rt) {
        rt.anchorMin = {stretchWidth ? 0.0f : 0.5f, 1};
        rt.anchorMax = {stretchWidth ? 1.0f : 0.5f, 1};
        rt.pivot = {0.5f, 1};
        if (stretchWidth) rt.sizeDelta.x = -2 * paddingSide;
        // With paddingTop 5, offset 30, a first height of 100 and spacing 10, the tops land at 25
        // and -85.
        rt.setAnchoredPosition({0, -y + scrollOffset_});
        y += rt.sizeDelta.y + spacing;
    });
}

void ScrollList::drag(const PointerEvent& e) {
    setScrollOffset(scrollOffset_ + e.delta.y);
}

}  // namespace engine
