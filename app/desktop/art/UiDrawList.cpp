/*
 * Builds the UI by appending commands to one vector, whose order matters because the widget
 * helpers add what lies underneath first. Button, input field and joystick are composed from the
 * rect, image and text calls, so one widget may add several commands. To clip a group, take size()
 * before adding it and pass that index to clipFrom afterwards.
 */
#include "app/desktop/art/UiDrawList.h"

#include <algorithm>

namespace app {

using engine::Color;
using engine::ScreenRect;

namespace {
// `k` is the share taken off each dimension, half at either edge, so the centre stays put: 200 by
// 100 with k = 0.04 loses 4 and 2 per edge and becomes 192 by 96.
ScreenRect inset(ScreenRect r, float k) {
    float dx = r.width * k * 0.5f, dy = r.height * k * 0.5f;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}
Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
}  // namespace

// Greyed, not faded: what lies behind a control must not show through it.
Color greyed(Color c) {
    // Halving the brightness and lifting it keeps the grey between 0.42 (from black) and 0.92
    // (from white).
    float l = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * 0.5f + 0.42f;
    return {l, l, l, c.a};
}

void UiDrawList::rect(ScreenRect r, Color c, float cornerRadius) {
    UiCommand cmd;
    cmd.rect = r, cmd.color = c, cmd.cornerRadius = cornerRadius;
    commands_.push_back(std::move(cmd));
}

void UiDrawList::image(ScreenRect r, const std::string& picture, Color c) {
    UiCommand cmd;
    cmd.rect = r, cmd.color = c, cmd.picture = picture;
    commands_.push_back(std::move(cmd));
}

void UiDrawList::filled(ScreenRect r, Color c, UiFill fill, float amount, int origin,
                        const std::string& picture, float cornerRadius, bool clockwise) {
    UiCommand cmd;
    cmd.rect = r, cmd.color = c, cmd.fill = fill, cmd.fillAmount = std::clamp(amount, 0.0f, 1.0f);
    cmd.fillOrigin = origin, cmd.picture = picture, cmd.cornerRadius = cornerRadius;
    cmd.fillClockwise = clockwise;
    commands_.push_back(std::move(cmd));
}

void UiDrawList::text(ScreenRect r, const std::string& t, float size, Color c, UiAlign align,
                      UiVAlign valign) {
    UiCommand cmd;
    cmd.kind = UiCommand::Kind::Text;
    cmd.rect = r, cmd.text = t, cmd.fontSize = size, cmd.color = c, cmd.align = align, cmd.valign = valign;
    commands_.push_back(std::move(cmd));
}

void UiDrawList::clipFrom(std::size_t first, ScreenRect clip) {
    for (std::size_t i = first; i < commands_.size(); ++i) {
        UiCommand& c = commands_[i];
        if (c.clipped) {
            // Both clips must hold, so nested calls can only narrow the area. Clips that do not
            // overlap, such as x 0..10 and 20..30, give x1 - x0 = -10, which is stored as width 0,
            // so nothing shows.
            float x0 = std::max(c.clip.x, clip.x), y0 = std::max(c.clip.y, clip.y);
            float x1 = std::min(c.clip.x + c.clip.width, clip.x + clip.width);
            float y1 = std::min(c.clip.y + c.clip.height, clip.y + clip.height);
            c.clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
        } else {
            c.clipped = true, c.clip = clip;
        }
    }
}

void UiDrawList::button(ScreenRect r, Color c, const std::string& label, bool pressed, bool interactable,
                        const std::string& icon) {
    Color face = interactable ? (pressed ? scaled(c, 0.82f) : c) : greyed(c);
    ScreenRect body = pressed && interactable ? inset(r, 0.04f) : r;
    float radius = std::min(body.width, body.height) * 0.28f;
    // A darker lip under the face gives the casual, pressable look; pressing sinks the face onto it.
    ScreenRect lip = body;
    // With y up, subtracting moves the lip down, leaving 6 pixels of it visible below the face, or
    // 2 when pressed.
    lip.y -= pressed ? 2.0f : 6.0f;
    rect(lip, scaled(face, 0.72f), radius);
    rect(body, face, radius);
    Color ink = interactable ? Color::white() : Color{1, 1, 1, 0.7f};
    if (!icon.empty()) {
        // An icon alone is centred; beside a label it is smaller and sits at the left. A 300 by
        // 100 body at x = 0 with a label gets a 50 pixel icon at x = 12, and the text is laid out
        // in the remaining 238 pixels from x = 62.
        float s = std::min(body.width, body.height) * (label.empty() ? 0.62f : 0.5f);
        float x = label.empty() ? body.x + (body.width - s) * 0.5f : body.x + body.height * 0.12f;
        image({x, body.y + (body.height - s) * 0.5f, s, s}, icon, Color::white());
        if (!label.empty()) {
            ScreenRect tr{x + s, body.y, body.x + body.width - x - s, body.height};
            text(tr, label, body.height * 0.3f, ink);
        }
        return;
    }
    if (!label.empty()) text(body, label, body.height * 0.42f, ink);
}

void UiDrawList::inputField(ScreenRect r, const std::string& t, const std::string& placeholder, bool focused,
                            bool caretVisible) {
    rect(r, focused ? Color{1, 1, 1, 1} : Color{0.96f, 0.96f, 0.98f, 1}, 10);
    if (focused) {
        rect({r.x, r.y, r.width, 3}, {0.45f, 0.62f, 1.0f, 1});
    }
    ScreenRect tr{r.x + 14, r.y, r.width - 28, r.height};
    float size = r.height * 0.5f;
    bool showPlaceholder = t.empty() && !placeholder.empty() && !focused;
    // Added even when the string is empty, because the caret flag below is set on the last
    // command, which has to be this text.
    text(tr, showPlaceholder ? placeholder : t, size,
         showPlaceholder ? Color{0.55f, 0.55f, 0.62f, 1} : Color{0.2f, 0.2f, 0.28f, 1}, UiAlign::Left);
    commands_.back().caret = focused && caretVisible;
}

void UiDrawList::joystick(engine::Vec2 c, float radius, engine::Vec2 axes) {
    image({c.x - radius, c.y - radius, radius * 2, radius * 2}, "circle", {1, 1, 1, 0.25f});
    image({c.x - radius, c.y - radius, radius * 2, radius * 2}, "ring", {1, 1, 1, 0.8f});
    float k = radius * 0.45f;
    // Each axis is clamped on its own, so a full diagonal (1, 1) moves the knob 0.6 of the radius
    // both ways, about 0.85 from the centre.
    engine::Vec2 p =
        c + engine::Vec2{std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)} * radius * 0.6f;
    image({p.x - k, p.y - k, k * 2, k * 2}, "circle", {1, 1, 1, 0.95f});
}

}  // namespace app
