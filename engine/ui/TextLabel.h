#pragma once
// A line (or lines) of text on a canvas, drawn by the app with the project's font. Labels do not
// catch the pointer unless raycastTarget is switched on.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class TextLabel : public Graphic {
  public:
    std::string text;
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

    TextLabel() { raycastTarget = false; }

    static void reflect(TypeBuilder<TextLabel>& t);
};

}  // namespace engine
