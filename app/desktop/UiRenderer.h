#pragma once
// Draws a UiDrawList over the frame in screen pixels.
#include "app/desktop/ArtCache.h"
#include "app/desktop/QuadBatch.h"
#include "app/desktop/UiDrawList.h"

namespace app {

class UiRenderer {
  public:
    UiRenderer(QuadBatch& batch, ArtCache& art) : batch_(batch), art_(art) {}
    void draw(const UiDrawList& list, int width, int height);

  private:
    void rect(const UiCommand& c);
    void text(const UiCommand& c);
    QuadBatch& batch_;
    ArtCache& art_;
};

// Draws one line of text with the font at a pen position (baseline) into a batch whose units are
// pixels; returns the advance.
float drawTextLine(QuadBatch& batch, const ArtCache& art, std::string_view text, engine::Vec2 pen, float size,
                   engine::Color color);

}  // namespace app
