#pragma once
// The root of a UI tree. Its space is the screen in pixels (origin bottom left, y up): the canvas
// object is kept at the screen's origin (or, when it carries a RectTransform, at that rectangle's
// pivot on a screen-sized rectangle), so the world position of every UI object below it is its
// pivot's screen point and moving UI objects by world position works as it does for 3D objects.
// Canvases are hit-tested and drawn in ascending sortOrder; equal orders keep scene order.
// A canvas below another canvas is laid out and hit-tested as part of the outer one.
// With a reference resolution the canvas is scaled so content authored for that size fits any
// screen: the scale blends the width and height ratios (matchWidthOrHeight 0 = width, 1 = height,
// geometrically), and the canvas's local space is the screen divided by that scale.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Screen.h"

namespace engine {

class Canvas final : public Component {
  public:
    int sortOrder = 0;
    Vec2 referenceResolution;  // (0, 0): no scaling, one unit per pixel
    float matchWidthOrHeight = 0.5f;

    // The screen of this canvas's run (installed with the default size when the run has none).
    Screen& screen() const;
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    // Places the canvas object so its local space is screen pixels; returns the screen rectangle
    // in that local space.
    ScreenRect placeOnScreen() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
