#pragma once
// Draws a UiDrawList over the frame in screen pixels; clipped commands draw through a scissor.
#include "app/desktop/art/UiDrawList.h"
#include "app/desktop/render/ArtCache.h"
#include "app/desktop/render/QuadBatch.h"

namespace app {

class UiRenderer {
  public:
    UiRenderer(QuadBatch& batch, ArtCache& art) : batch_(batch), art_(art) {}
    void draw(const UiDrawList& list, int width, int height);
    // The bottom left corner in the drawable of the frame the list is drawn over.
    void setOrigin(int x, int y) { originX_ = x, originY_ = y; }

  private:
    void setClip(const UiCommand& c);
    void rect(const UiCommand& c);
    void text(const UiCommand& c);
    void line(const UiCommand& c, std::string_view text, float baseline, bool caret);
    // Draws one line of text at a pen position on its baseline, in pixels; returns the advance.
    float textLine(std::string_view text, engine::Vec2 pen, float size, engine::Color color);
    QuadBatch& batch_;
    ArtCache& art_;
    Mat4 projection_;
    bool clipping_ = false;
    int originX_ = 0, originY_ = 0;
    engine::ScreenRect clip_;
    std::vector<std::string_view> lines_;  // reused from frame to frame
    std::vector<GlyphQuad> glyphs_;
};

// The start of a radial fill as a turn clockwise from the top, for an origin of 0 bottom, 1 right,
// 2 top, 3 left, with 2 added for a counter-clockwise wedge (the quad shader's encoding).
float radialStart(int origin, bool clockwise);

}  // namespace app
