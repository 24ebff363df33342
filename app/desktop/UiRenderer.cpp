/*
 * Turns a UI command list into textured quads in pixel coordinates with the origin at the bottom
 * left. The draw call opens the batch, sends the commands to the rectangle or text path in list
 * order and closes the batch, so both paths rely on it being open. Text is positioned from font
 * metrics, then goes through the free line function, which turns glyph boxes into quads.
 */
#include "app/desktop/UiRenderer.h"

#include <algorithm>

namespace app {

using engine::Vec3;

float drawTextLine(QuadBatch& batch, const ArtCache& art, std::string_view text, engine::Vec2 pen, float size,
                   engine::Color color) {
    QuadStyle s;
    s.color = color;
    // With the pen at y 100, a glyph box from y0 -12 to y1 3 covers screen y 97 to 112.
    for (const GlyphQuad& g : art.font().layout(text, size)) {
        // Glyph y runs down from the baseline; screen y runs up.
        const Vec3 c[4] = {{pen.x + g.x0, pen.y - g.y1, 0},
                           {pen.x + g.x1, pen.y - g.y1, 0},
                           {pen.x + g.x1, pen.y - g.y0, 0},
                           {pen.x + g.x0, pen.y - g.y0, 0}};
        s.u0 = g.u0, s.v0 = g.v0, s.u1 = g.u1, s.v1 = g.v1;
        batch.quad(c, art.fontTexture(), s);
    }
    return art.font().width(text, size);
}

void UiRenderer::draw(const UiDrawList& list, int width, int height) {
    batch_.begin(Mat4::ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1));
    for (const UiCommand& c : list.commands()) {
        if (c.kind == UiCommand::Kind::Rect)
            rect(c);
        else
            text(c);
    }
    batch_.end();
}

void UiRenderer::rect(const UiCommand& c) {
    const auto& r = c.rect;
    const Vec3 corners[4] = {
        {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
    QuadStyle s;
    s.color = c.color;
    s.fill = static_cast<int>(c.fill);
    // With no fill mode the amount is forced to 1, whatever the command holds.
    s.fillAmount = c.fill == UiFill::None ? 1 : c.fillAmount;
    s.fillOrigin = static_cast<float>(c.fillOrigin);
    s.cornerRadius = c.cornerRadius;
    s.size = {r.width, r.height};
    batch_.quad(corners, c.picture.empty() ? 0 : art_.picture(c.picture), s);
}

void UiRenderer::text(const UiCommand& c) {
    const FontAtlas& font = art_.font();
    float w = font.width(c.text, c.fontSize);
    float x = c.align == UiAlign::Left    ? c.rect.x
              : c.align == UiAlign::Right ? c.rect.x + c.rect.width - w
                                          : c.rect.x + (c.rect.width - w) * 0.5f;
    // Centre the cap height in the rectangle.
    float baseline = c.rect.y + c.rect.height * 0.5f -
                     (font.ascent(c.fontSize) - font.descent(c.fontSize)) * 0.5f +
                     font.descent(c.fontSize) * 0.35f;
    // A soft drop shadow keeps light text readable over the bright scene.
    float off = std::max(1.5f, c.fontSize * 0.05f);
    // The shadow is queued before the text so the text comes over it, and its alpha scales with
    // the text's so both fade together. At size 40, off is 2: the shadow sits 1 right and 2 down.
    drawTextLine(batch_, art_, c.text, {x + off * 0.5f, baseline - off}, c.fontSize,
                 {0.15f, 0.15f, 0.3f, c.color.a * 0.35f});
    float advance = drawTextLine(batch_, art_, c.text, {x, baseline}, c.fontSize, c.color);
    // The advance counts trailing spaces, so the caret moves past them too.
    if (c.caret) {
        float h = c.fontSize * 0.9f;
        UiCommand caret;
        caret.rect = {x + advance + 2, baseline - c.fontSize * 0.15f, 3, h};
        caret.color = c.color;
        rect(caret);
    }
}

}  // namespace app
