#pragma once
// What the UI looks like this frame, as an ordered list of simple drawing commands in screen pixels
// (origin bottom left, y up): rectangles (a colour, a picture, rounded corners, a horizontal,
// vertical or radial fill) and text (one or more lines), each optionally clipped to a rectangle.
// The widget helpers give buttons, input fields and the joystick their looks, so whatever builds
// the list draws them alike.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/FillMethod.h"

namespace app {

// The engine's fill kinds, under the draw list's own prefix.
using UiFill = engine::FillMethod;
enum class UiAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

struct UiCommand {
    enum class Kind { Rect, Text } kind = Kind::Rect;
    engine::ScreenRect rect;
    engine::Color color;
    std::string picture;  // empty: a plain colour
    float cornerRadius = 0;
    UiFill fill = UiFill::None;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial only
    std::string text;
    float fontSize = 32;
    UiAlign align = UiAlign::Center;
    UiVAlign valign = UiVAlign::Middle;
    bool bold = false;
    bool caret = false;  // text: a caret after the last character
    bool clipped = false;
    engine::ScreenRect clip;  // when clipped: only what lies inside shows
};

// The colour of a control that cannot be used.
engine::Color greyed(engine::Color c);

class UiDrawList {
  public:
    void clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }
    UiCommand& back() { return commands_.back(); }
    const std::vector<UiCommand>& commands() const { return commands_; }

    void rect(engine::ScreenRect r, engine::Color c, float cornerRadius = 0);
    void image(engine::ScreenRect r, const std::string& picture, engine::Color c = engine::Color::white());
    void filled(engine::ScreenRect r, engine::Color c, UiFill fill, float amount, int origin = 0,
                const std::string& picture = {}, float cornerRadius = 0, bool clockwise = true);
    void text(engine::ScreenRect r, const std::string& text, float size, engine::Color c,
              UiAlign align = UiAlign::Center, UiVAlign valign = UiVAlign::Middle);
    // Clips every command added from `first` on (intersecting a clip they already have).
    void clipFrom(std::size_t first, engine::ScreenRect clip);
    std::size_t size() const { return commands_.size(); }

    // Widgets. A pressed button is darker and a little smaller; a non-interactable one is greyed.
    void button(engine::ScreenRect r, engine::Color c, const std::string& label, bool pressed,
                bool interactable, const std::string& icon = {});
    // An input field with its text (or the placeholder, dimmed) and, when focused, a caret.
    void inputField(engine::ScreenRect r, const std::string& text, const std::string& placeholder,
                    bool focused, bool caretVisible);
    // The on-screen joystick: a base ring and a knob offset by `axes` (-1..1) of the radius.
    void joystick(engine::Vec2 center, float radius, engine::Vec2 axes);

  private:
    std::vector<UiCommand> commands_;
};

}  // namespace app
