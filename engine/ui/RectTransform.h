#pragma once
// A UI rectangle laid out against its parent rectangle (the nearest ancestor with a RectTransform
// or a Canvas; the screen when there is none). Anchors are fractions of the parent rectangle: equal
// anchors pin a point, different anchors stretch. sizeDelta is the size beyond the anchor span,
// pivot the rectangle's own reference point (fractions of its size), anchoredPosition the pivot's
// offset from the anchor point (pivot-weighted between the two anchors).
//
// Layout writes the object's transform so that its world position is the pivot's screen point.
// The transform stays authoritative for position: when game code or a tween has moved the object
// since the last layout, the move is folded back into anchoredPosition. Setting anchoredPosition
// wins over transform moves made before the next layout. An object instantiated from a template at
// an explicit position keeps that position.
//
// Layout is computed when a rectangle becomes active, on demand (screenRect(), rect(), hit
// testing; each of these lays out the ancestors first) and once per frame for every canvas tree
// (UiSystem, before hit testing), so reading a UI object's world position is current too.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Screen.h"

namespace engine {

class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // The laid-out size in the parent's units.
    Vec2 size() const;
    // The rectangle in the object's own space, relative to the pivot.
    ScreenRect rect() const;
    // The screen-pixel bounds of the rectangle's four corners (scale and rotation included).
    ScreenRect screenRect() const;
    // Whether a screen point lies inside the rectangle (in its own space, so rotation counts).
    bool containsScreenPoint(Vec2 p) const;
    // The same without laying out first, for callers that have just laid out the whole tree.
    bool containsScreenPointAsLaidOut(Vec2 p) const;
    // Stretches to the parent with the given anchors and no margin.
    void setAnchors(Vec2 min, Vec2 max);

    // Recomputes this rectangle and its ancestors'. Called by every accessor above.
    void layout() const;
    // Lays out a whole tree from its root down, each rectangle once.
    static void layoutTree(SceneObject& root);

    void onEnable() override { layout(); }

    static void reflect(TypeBuilder<RectTransform>& t);

  private:
    struct Frame {
        SceneObject* object = nullptr;  // the space the parent rectangle is in; null = screen
        ScreenRect rect;
    };
    static void layoutTree(SceneObject& o, const Frame& f);
    Frame parentFrame() const;
    void layoutIn(const Frame& f) const;
    void layoutAsCanvas() const;
    void placePivot(const Frame& f, Vec2 anchorPoint) const;

    mutable Vec2 anchoredPosition_{};
    mutable ScreenRect rect_{-50, -50, 100, 100};
    mutable Vec3 baseline_{};  // the local position written by the last layout
    mutable bool hasBaseline_ = false;
    mutable bool anchoredDirty_ = false;  // anchoredPosition set since the last layout
};

}  // namespace engine
