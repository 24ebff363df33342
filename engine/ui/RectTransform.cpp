/*
 * Turns anchors, pivot and sizeDelta into a rectangle and writes the object's transform to match.
 * A single accessor call works upwards: parentFrame() asks the nearest laid-out ancestor for its
 * rectangle, which makes that ancestor lay itself out first. layoutTree works downwards instead,
 * handing each finished rectangle to the children as a Frame. Both ways end in layoutIn, which
 * computes the size and lets placePivot reconcile the stored offset with moves made directly on
 * the transform. The results sit in mutable members, so const accessors can refresh them.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}
}  // namespace

RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin(o.anchorMin),
      anchorMax(o.anchorMax),
      pivot(o.pivot),
      sizeDelta(o.sizeDelta),
      anchoredPosition_(o.anchoredPosition_),
      rect_(o.rect_) {
    // The copy's object starts where the original's was; a different position on the copy's first
    // layout means it was placed explicitly (instantiated at a position) and that place wins.
    if (o.hasObject()) {
        // anchoredDirty_ is not copied, so unless an offset is set on the copy first, its first
        // layout compares against this baseline.
        baseline_ = o.object().localPosition();
        hasBaseline_ = true;
    }
}

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}

Vec2 RectTransform::anchoredPosition() const {
    layout();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    bool live = hasObject() && object().live();
    // Without this, a pending move would be lost: the dirty flag set below makes placePivot skip
    // the fold-in. When the object is not live, the flag simply stays set until the first
    // placement.
    if (live) layout();  // folds in earlier moves of the transform, so this setting comes after them
    anchoredPosition_ = p;
    anchoredDirty_ = true;
    if (live) layout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    sizeDelta = {0, 0};
    // Comes last because it triggers the layout of a live object, which must already see the new
    // anchors and size.
    setAnchoredPosition({0, 0});
}

Vec2 RectTransform::size() const {
    layout();
    return {rect_.width, rect_.height};
}

ScreenRect RectTransform::rect() const {
    layout();
    return rect_;
}

RectTransform::Frame RectTransform::parentFrame() const {
    for (SceneObject* p = object().parent(); p; p = p->parent()) {
        // rt->rect() lays out that ancestor first, so the recursion climbs until a root canvas or
        // the screen ends it. A RectTransform is preferred to a Canvas on the same object.
        if (auto* rt = exactComponent<RectTransform>(*p)) return {p, rt->rect()};
        if (auto* c = exactComponent<Canvas>(*p); c && c->isRootCanvas()) return {p, c->placeOnScreen()};
    }
    Screen& s = UiSystem::screenOf(runtime());
    return {nullptr, {0, 0, static_cast<float>(s.width()), static_cast<float>(s.height())}};
}

void RectTransform::layoutAsCanvas() const {
    Screen& s = UiSystem::screenOf(runtime());
    Vec2 px{static_cast<float>(s.width()), static_cast<float>(s.height())};
    float k = exactComponent<Canvas>(object())->scaleFactor();
    Vec2 sz = px / k;  // the canvas's own units
    // A root canvas ignores its anchors and fills the screen. With 1920 pixels, k = 2 and pivot
    // 0.5, the width is 960 units and the left edge -480; the position below is 960, so that edge
    // lands on pixel 960 - 2 * 480 = 0.
    rect_ = {-sz.x * pivot.x, -sz.y * pivot.y, sz.x, sz.y};
    object().setPosition({px.x * pivot.x, px.y * pivot.y, 0});
    object().setRotation(Quat());
    object().setLocalScale({k, k, 1});
    anchoredPosition_ = {};
    anchoredDirty_ = false;
}

void RectTransform::layout() const {
    if (!hasObject() || !object().scene()) return;
    layoutIn(parentFrame());
}

void RectTransform::layoutTree(SceneObject& root) {
    if (!root.scene()) return;
    auto* rt = exactComponent<RectTransform>(root);
    if (rt) rt->layout();
    if (rt || exactComponent<Canvas>(root)) {
        Frame f = rt ? Frame{&root, rt->rect_} : Frame{&root, exactComponent<Canvas>(root)->placeOnScreen()};
        for (std::size_t i = 0; i < root.childCount(); ++i) layoutTree(*root.children()[i], f);
    } else {
        // A plain root has no frame to hand down, so each child starts again as a root and looks
        // up its own parent frame.
        for (std::size_t i = 0; i < root.childCount(); ++i) layoutTree(*root.children()[i]);
    }
}

void RectTransform::layoutTree(SceneObject& o, const Frame& f) {
    // An object with neither component passes its parent's frame on unchanged, so a rectangle's
    // frame may belong to a more distant ancestor than its direct parent.
    Frame childFrame = f;
    if (auto* rt = exactComponent<RectTransform>(o)) {
        rt->layoutIn(f);
        childFrame = {&o, rt->rect_};
    } else if (auto* c = exactComponent<Canvas>(o); c && c->isRootCanvas()) {
        childFrame = {&o, c->placeOnScreen()};
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) layoutTree(*o.children()[i], childFrame);
}

void RectTransform::layoutIn(const Frame& f) const {
    if (auto* c = exactComponent<Canvas>(object()); c && c->isRootCanvas()) {
        layoutAsCanvas();
        return;
    }
    Vec2 lo{f.rect.x + f.rect.width * anchorMin.x, f.rect.y + f.rect.height * anchorMin.y};
    Vec2 hi{f.rect.x + f.rect.width * anchorMax.x, f.rect.y + f.rect.height * anchorMax.y};
    // For a parent spanning x -100 to 100, anchors 0 and 1, sizeDelta.x -20 and pivot 0.5, the
    // width is 200 - 20 = 180, rect_.x is -90 and the anchor point is x = 0.
    Vec2 sz = hi - lo + sizeDelta;
    rect_ = {-sz.x * pivot.x, -sz.y * pivot.y, sz.x, sz.y};
    Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    // The size is refreshed even when the object is not live; only the transform is left alone.
    if (object().live()) placePivot(f, anchorPoint);
}

void RectTransform::placePivot(const Frame& f, Vec2 anchorPoint) const {
    SceneObject& o = object();
    // Usually the frame is the parent's own space, where the local position already is.
    const bool direct = f.object == o.parent();
    Vec3 inFrame = direct ? o.localPosition()
                          : (f.object ? f.object->inverseTransformPoint(o.position()) : o.position());
    // With no baseline yet, the stored offset wins over the current transform. Otherwise, with the
    // anchor point at x = 0 and a baseline of 10, a tween to 25 makes the offset 25 instead of
    // being overwritten.
    if (!anchoredDirty_ && hasBaseline_ && o.localPosition() != baseline_)
        anchoredPosition_ = xy(inFrame) - anchorPoint;  // moved by code or a tween since last layout
    anchoredDirty_ = false;
    Vec3 target{anchorPoint.x + anchoredPosition_.x, anchorPoint.y + anchoredPosition_.y, inFrame.z};
    if (direct)
        o.setLocalPosition(target);
    else
        o.setPosition(f.object ? f.object->transformPoint(target) : target);
    // Read back rather than taken from target, so that rounding in the conversion through world
    // space does not look like a move next time.
    baseline_ = o.localPosition();
    hasBaseline_ = true;
}

ScreenRect RectTransform::screenRect() const {
    layout();
    const SceneObject& o = object();
    Vec2 corners[4] = {xy(o.transformPoint({rect_.x, rect_.y, 0})),
                       xy(o.transformPoint({rect_.x + rect_.width, rect_.y, 0})),
                       xy(o.transformPoint({rect_.x, rect_.y + rect_.height, 0})),
                       xy(o.transformPoint({rect_.x + rect_.width, rect_.y + rect_.height, 0}))};
    Vec2 lo = corners[0], hi = corners[0];
    // Rotation can make any corner the outermost one, so all four are compared.
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    layout();
    return containsScreenPointAsLaidOut(p);
}

bool RectTransform::containsScreenPointAsLaidOut(Vec2 p) const {
    // A sizeDelta more negative than the anchor span gives a negative size, which cannot be hit.
    if (rect_.width < 0 || rect_.height < 0) return false;
    Vec3 local = object().inverseTransformPoint({p.x, p.y, 0});
    return rect_.contains(xy(local));
}

}  // namespace engine
