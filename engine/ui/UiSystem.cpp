/*
 * Turns the frame's pointer state into press, drag and click calls on handlers, and passes typed
 * text to the focused field. inputStep lays out the canvases, then drives a small state machine:
 * pointerDown picks a press target and a drag target, pointerMoved may start a drag and cancel the
 * press, and pointerUp finishes both. The targets are held as handles and checked again at each
 * delivery, since a handler may destroy or disable objects in between.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

namespace {

bool pressable(const PointerHandler& h) {
    return h.takesPress() && h.isActiveAndEnabled();
}
bool draggable(const PointerHandler& h) {
    return h.takesDrag() && h.isActiveAndEnabled();
}

// The first object from `o` up whose handlers pass `wants`.
template <class P>
SceneObject* firstHandlerUp(SceneObject* o, P wants) {
    for (; o; o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (wants(*h)) return o;
    return nullptr;
}

template <class P, class F>
void forHandlers(Runtime& rt, SceneObject* o, const char* step, P wants, F&& fn) {
    if (!o) return;
    // The filter runs again just before each call, so a handler disabled since the press, or by an
    // earlier handler in this loop, is skipped.
    for (PointerHandler* h : o->getComponents<PointerHandler>())
        if (wants(*h)) rt.guarded(*h, step, [&] { fn(*h); });
}

bool clipsChildrenAway(const SceneObject& o, Vec2 p) {
    auto* list = o.getComponent<ScrollList>();
    if (!list || !list->clipChildren || !list->isActiveAndEnabled()) return false;
    auto* rt = o.getComponent<RectTransform>();
    return rt && !rt->containsScreenPoint(p);
}

SceneObject* hitIn(SceneObject& o, Vec2 p) {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    // Clipping hides only the children; the list's own graphic is still tested below. Children go
    // last to first, because later siblings are drawn on top.
    if (!clipsChildrenAway(o, p))
        for (std::size_t i = o.childCount(); i-- > 0;)
            if (SceneObject* h = hitIn(*o.children()[i], p)) return h;
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (RectTransform* rt = g->rectTransform(); rt && rt->containsScreenPoint(p)) return &o;
    }
    return nullptr;
}

}  // namespace

UiSystem& UiSystem::of(Runtime& runtime) {
    if (auto* s = runtime.service<UiSystem>()) return *s;
    return runtime.emplaceService<UiSystem>(runtime);
}

Screen& UiSystem::screenOf(Runtime& runtime) {
    if (auto* s = runtime.service<Screen>()) return *s;
    return runtime.emplaceService<Screen>();
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (Scene* s : {&runtime_.persistentScene(), &runtime_.activeScene()})
        for (Canvas* c : s->findComponents<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // Stability matters for equal orders: persistent-scene canvases stay before active-scene ones,
    // and elementAt, walking backwards, tries the active scene's first.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

SceneObject* UiSystem::elementAt(Vec2 p) const {
    auto list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (SceneObject* h = hitIn((*it)->object(), p)) return h;
    return nullptr;
}

bool UiSystem::isPointerOverUi() const {
    return elementAt(runtime_.input().pointerPosition()) != nullptr;
}

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::setFocus(InputField* field) {
    InputField* old = focused_.get();
    // Replaced before endEdit runs, so a clearFocus for the old field made from there does not
    // drop the new focus.
    focused_ = field;
    if (old && old != field) old->endEdit();
}

void UiSystem::clearFocus(InputField* field) {
    if (focused_.get() == field) focused_.reset();
}

SceneObject* UiSystem::pressedObject() const {
    return pressed_.get();
}

PointerEvent UiSystem::event(Vec2 p) const {
    return {p, pressPosition_, p - lastPosition_};
}

template <class F>
void UiSystem::forPressHandlers(F&& fn) {
    forHandlers(runtime_, pressed_.get(), "pointer", pressable, fn);
}

void UiSystem::inputStep() {
    Input& in = runtime_.input();
    Vec2 p = in.pointerPosition();
    for (Canvas* c : canvases()) RectTransform::layoutTree(c->object());
    // Runs before the pointer is handled, so text goes to the field focused before this frame's
    // press.
    deliverText();
    if (in.pointerDown()) {
        pointerDown(p);
    } else if (down_ && in.pointerHeld()) {
        pointerMoved(p);
    }
    // Not an else branch: a tap that goes down and up within one frame must get both calls.
    if (in.pointerUp() && down_) pointerUp(p);
}

void UiSystem::deliverText() {
    const std::string& typed = runtime_.input().typedText();
    InputField* f = focused_.get();
    if (typed.empty() || !f || !f->isActiveAndEnabled()) return;
    runtime_.guarded(*f, "typed text", [&] { f->typeText(typed); });
}

void UiSystem::pointerDown(Vec2 p) {
    // A second down without a release ends the earlier press with pointerUp and no click.
    if (down_) cancelPress();
    SceneObject* hit = elementAt(p);
    pressed_ = firstHandlerUp(hit, pressable);
    dragTarget_ = firstHandlerUp(hit, draggable);
    down_ = true;
    dragging_ = false;
    clickEligible_ = pressed_.get() != nullptr;
    pressPosition_ = lastPosition_ = p;
    // Pressing the field's own object keeps its edit going; a press elsewhere, or on nothing, ends
    // it before the new target hears pointerDown.
    if (InputField* f = focused_.get(); f && (!pressed_ || &f->object() != pressed_.get()))
        runtime_.guarded(*f, "endEdit", [f] { f->endEdit(); });
    PointerEvent e = event(p);
    forPressHandlers([&](PointerHandler& h) { h.pointerDown(e); });
}

void UiSystem::pointerMoved(Vec2 p) {
    if (p == lastPosition_) return;
    PointerEvent e = event(p);
    SceneObject* target = dragTarget_.get();
    if (!dragging_ && target) {
        // The smallest threshold on the object decides, so handlers with 10 and 0 start dragging
        // at the first movement.
        float threshold = 1e30f;
        for (PointerHandler* h : target->getComponents<PointerHandler>())
            if (draggable(*h)) threshold = std::min(threshold, h->dragThreshold());
        if (Vec2::distance(p, pressPosition_) >= threshold) {
            dragging_ = true;
            // When one object takes both press and drag, the press survives and can still end in a
            // click.
            if (target != pressed_.get()) cancelPress();
            forHandlers(runtime_, target, "beginDrag", draggable, [&](PointerHandler& h) { h.beginDrag(e); });
        }
    }
    // The move that starts a drag also sends drag, with only its own delta: from a press at 0
    // through 6 to 12 with threshold 10, the first drag reports 6, not 12.
    if (dragging_) forHandlers(runtime_, target, "drag", draggable, [&](PointerHandler& h) { h.drag(e); });
    lastPosition_ = p;
}

void UiSystem::cancelPress() {
    PointerEvent e = event(lastPosition_);
    forPressHandlers([&](PointerHandler& h) { h.pointerUp(e); });
    pressed_.reset();
    clickEligible_ = false;
}

void UiSystem::pointerUp(Vec2 p) {
    // A last move on the release frame is delivered first and may still start a drag, which can
    // cancel the click. The event built next then has a zero delta.
    if (p != lastPosition_) pointerMoved(p);
    PointerEvent e = event(p);
    if (dragging_)
        forHandlers(runtime_, dragTarget_.get(), "endDrag", draggable,
                    [&](PointerHandler& h) { h.endDrag(e); });
    forPressHandlers([&](PointerHandler& h) { h.pointerUp(e); });
    // Hit-tested afresh after pointerUp, whose handlers may have changed the scene. The pressed_
    // test keeps an empty target from matching an empty hit.
    if (clickEligible_ && pressed_ && firstHandlerUp(elementAt(p), pressable) == pressed_.get())
        forPressHandlers([&](PointerHandler& h) { h.pointerClick(e); });
    pressed_.reset();
    dragTarget_.reset();
    down_ = dragging_ = clickEligible_ = false;
}

// Drops the press without sending pointerUp or endDrag; a pointer still held is ignored until its
// next down.
void UiSystem::sceneUnloading(Scene&) {
    pressed_.reset();
    dragTarget_.reset();
    focused_.reset();
    down_ = dragging_ = clickEligible_ = false;
}

}  // namespace engine
