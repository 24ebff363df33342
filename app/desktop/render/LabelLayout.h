#pragma once
// Which labels standing in the scene show this frame. A label shows only when it lies wholly on
// screen, off the screen-space UI drawn over it, and clear of every nearer label that shows: so
// labels are never cut at the edges, never sit under a button or a hint, and never pile up (the
// nearest wins).
#include <vector>

#include "engine/presentation/Screen.h"

namespace app {

class LabelLayout {
  public:
    struct Label {
        engine::ScreenRect rect;  // screen pixels, origin bottom left
        float depth = 0;          // along the view; labels at or behind the camera never show
        bool shown = false;
    };

    // Sets `shown` on every label.
    void place(std::vector<Label>& labels, const std::vector<engine::ScreenRect>& covered, float width,
               float height);
    static bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b);

  private:
    // Reused from frame to frame, so placing allocates nothing once the counts settle.
    std::vector<std::size_t> order_;
    std::vector<engine::ScreenRect> placed_;
};

}  // namespace app
