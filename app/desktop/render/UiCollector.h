#pragma once
// Walks the engine's UI tree (every root canvas, lowest sortOrder first; inside a canvas parents
// before children, earlier siblings before later ones) and turns what it shows into draw commands:
// images with their picture, colour and fill; text labels with alignment, bold and scale (a
// rectangle scaled by a tween scales its text); buttons pressed or not interactable; the caret of
// the focused input field; a joystick without pictures of its own; and the children of a clipping
// scroll list cut to its rectangle.
#include "app/desktop/art/UiDrawList.h"

namespace engine {
class Runtime;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace app {

class UiCollector {
  public:
    // How long the caret stays on, and off, in seconds of unscaled time.
    static constexpr double kCaretBlink = 0.5;

    // Appends this frame's UI to `out`; `time` (unscaled seconds) drives the caret's blink.
    void collect(engine::Runtime& rt, UiDrawList& out, double time);

  private:
    void visit(const engine::SceneObject& o);
    UiDrawList* out_ = nullptr;
    const engine::TextLabel* caretLabel_ = nullptr;
    bool caretOn_ = false;
};

}  // namespace app
