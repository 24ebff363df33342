/*
 * Flattens a runtime's UI tree into a list of draw commands. collect lays the UI out first, then
 * visit walks each canvas depth first and adds an object's own picture, joystick and text before
 * its children, so later commands belong on top. out_, caretOn_ and caretLabel_ carry state
 * through the recursion; out_ is set only while collect runs, so visit relies on being reached
 * from there.
 */
#include "app/desktop/render/UiCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Color;
using engine::ScreenRect;

namespace {

// The UI components of one object that change how it is drawn.
struct Parts {
    const engine::Image* image = nullptr;
    const engine::TextLabel* label = nullptr;
    const engine::Button* button = nullptr;
    const engine::InputField* field = nullptr;
    const engine::Joystick* joystick = nullptr;
    const engine::ScrollList* list = nullptr;
};

// The first match keeps the slot, so of two components of one kind the earlier one counts.
template <class T>
void take(const T*& slot, const engine::Component* c) {
    if (!slot)
        if (auto* t = dynamic_cast<const T*>(c)) slot = t;
}

Parts partsOf(const engine::SceneObject& o) {
    Parts p;
    for (auto& cp : o.components()) {
        const engine::Component* c = cp.get();
        if (c->destroyed() || !c->enabled()) continue;
        take(p.image, c), take(p.label, c), take(p.button, c), take(p.field, c), take(p.joystick, c);
        take(p.list, c);
    }
    return p;
}

// Values run row by row in threes: the remainder gives the column here, the quotient the row in
// valignOf. So 5 is Right (5 % 3 = 2) and Middle (5 / 3 = 1).
UiAlign alignOf(engine::TextAlignment a) {
    auto i = static_cast<int>(a) % 3;
    return i == 0 ? UiAlign::Left : i == 1 ? UiAlign::Center : UiAlign::Right;
}

UiVAlign valignOf(engine::TextAlignment a) {
    auto i = static_cast<int>(a) / 3;
    return i == 0 ? UiVAlign::Top : i == 1 ? UiVAlign::Middle : UiVAlign::Bottom;
}

// Shrinks about the centre: k = 0.04 on a width of 100 moves the left edge by 2 and leaves 96.
ScreenRect inset(ScreenRect r, float k) {
    float dx = r.width * k * 0.5f, dy = r.height * k * 0.5f;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Whether the object reads as not interactable: a button or input field switched off.
bool inactiveControl(const Parts& p) {
    return (p.button && !p.button->interactable) || (p.field && !p.field->interactable);
}

void drawImage(UiDrawList& out, const Parts& p, ScreenRect r) {
    const engine::Image& img = *p.image;
    bool pressed = p.button && p.button->pressed() && p.button->interactable;
    // A button drawn without a picture gets the casual pressable look.
    if (p.button && img.picture.empty()) {
        out.button(r, img.color, {}, p.button->pressed(), p.button->interactable);
        return;
    }
    Color c = inactiveControl(p) ? greyed(img.color) : img.color;
    if (pressed) c = {c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a}, r = inset(r, 0.04f);
    if (img.fillMethod == engine::FillMethod::None)
        out.image(r, img.picture, c);
    else
        out.filled(r, c, img.fillMethod, img.fillAmount(), img.fillOrigin, img.picture, 0, img.fillClockwise);
}

}  // namespace

void UiCollector::collect(engine::Runtime& rt, UiDrawList& out, double time) {
    out_ = &out;
    // Time 1.3 leaves 0.3 and shows the caret, 1.7 leaves 0.7 and hides it. Negative time is
    // raised to 0, since fmod keeps the sign.
    caretOn_ = std::fmod(std::max(time, 0.0), 2 * kCaretBlink) < kCaretBlink;
    engine::UiSystem& ui = engine::UiSystem::of(rt);
    ui.layoutAll();
    for (engine::Canvas* canvas : ui.canvases()) visit(canvas->object());
    out_ = nullptr;
}

void UiCollector::visit(const engine::SceneObject& o) {
    if (!o.activeSelf()) return;
    const engine::RectTransform* rt = engine::exactComponent<engine::RectTransform>(o);
    // Without a RectTransform the parts stay empty, so nothing below reads the null rt, yet the
    // children are still visited.
    Parts p = rt ? partsOf(o) : Parts{};
    ScreenRect r = rt ? rt->screenRect() : ScreenRect{};
    // Stays set while the children are visited, as the field's text may be one of them; that label
    // is then drawn even when empty, to carry the caret.
    if (p.field && p.field->focused()) caretLabel_ = p.field->textComponent.get();
    if (p.image) drawImage(*out_, p, r);
    if (p.joystick && !p.image && !p.joystick->handle)
        out_->joystick(r.center(), p.joystick->radius(), p.joystick->direction());
    if (p.label && (!p.label->text.empty() || p.label == caretLabel_)) {
        // Text follows the rectangle's scale, so punched and popped labels grow with their boxes.
        float own = rt->rect().height;
        // A 40 point label whose own height of 80 shows as 96 on screen is drawn at 48. Heights
        // near zero skip the division.
        float scale = own > 0.5f ? r.height / own : 1.0f;
        out_->text(r, p.label->text, p.label->fontSize * scale, p.label->color, alignOf(p.label->alignment),
                   valignOf(p.label->alignment));
        out_->back().bold = p.label->bold;
        out_->back().caret = caretOn_ && p.label == caretLabel_;
    }
    // Taken after the object's own commands, so clipping cuts the children but not the list's own
    // picture.
    std::size_t first = out_->size();
    for (auto& child : o.children()) visit(*child);
    if (p.list && p.list->clipChildren) out_->clipFrom(first, r);
    if (p.field) caretLabel_ = nullptr;
}

}  // namespace app
