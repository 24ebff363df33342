#pragma once
// A vertical list: the object's active children with a RectTransform are stacked from the top
// down with spacing and padding, and the list scrolls by dragging. Children keep their own
// height; with stretchWidth they fill the list's width less the side padding. The list's
// rectangle is its viewport: with clipChildren, the parts of children outside it neither show nor
// catch the pointer. Layout runs after the frame's updates and whenever the list is dragged.
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ScrollList final : public PointerHandler {
  public:
    float spacing = 10;
    float paddingTop = 0;
    float paddingBottom = 0;
    float paddingSide = 0;
    bool stretchWidth = true;
    bool clipChildren = true;

    // How far the content has scrolled up, in pixels, 0..maxScroll().
    float scrollOffset() const { return scrollOffset_; }
    void setScrollOffset(float offset);
    // The height of all children with spacing and padding.
    float contentHeight() const;
    float maxScroll() const;
    // Places the children now.
    void layoutChildren();

    bool takesDrag() const override { return true; }
    void drag(const PointerEvent& e) override;
    void onEnable() override { layoutChildren(); }
    void onLateUpdate() override { layoutChildren(); }

    static void reflect(TypeBuilder<ScrollList>& t);

  private:
    float scrollOffset_ = 0;
};

}  // namespace engine
