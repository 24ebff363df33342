#pragma once
// A picture on a canvas. Pictures are named, not loaded: the app's renderer draws each name with
// its own code. A filled image shows only fillAmount of itself, cut horizontally, vertically or as
// a clockwise (or counter-clockwise) wedge starting at fillOrigin.
#include <string>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"

namespace engine {

// fillOrigin values per method: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
  public:
    std::string picture;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number empties the image.
    void setFillAmount(float f);
    // The fraction of the rectangle that is drawn (1 when the image is not filled).
    float visibleFraction() const { return fillMethod == FillMethod::None ? 1.0f : fillAmount_; }

    static void reflect(TypeBuilder<Image>& t);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
