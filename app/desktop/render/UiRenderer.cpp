/*
 * Draws a command list as textured quads, in list order. draw sets the projection and sends each
 * command through setClip, then to rect or to text, which splits it into lines that line places
 * and textLine turns into glyph quads. clipping_ and clip_ mirror the scissor state, so the batch
 * is ended and begun again only when the clip changes. The lines_ and glyphs_ buffers are refilled
 * on each use, so their contents don't outlast the next text or textLine call.
 */
#include "app/desktop/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

using engine::Vec3;

float UiRenderer::textLine(std::string_view text, engine::Vec2 pen, float size, engine::Color color) {
    QuadStyle s;
    s.color = color;
    art_.font().layout(text, size, glyphs_);
    // With the pen at y 100, a glyph from y0 = -30 to y1 = 5 covers screen y 95 to 130; y1 is
    // therefore the lower edge.
    for (const GlyphQuad& g : glyphs_) {
        // Glyph y runs down from the baseline; screen y runs up.
        const Vec3 c[4] = {{pen.x + g.x0, pen.y - g.y1, 0},
                           {pen.x + g.x1, pen.y - g.y1, 0},
                           {pen.x + g.x1, pen.y - g.y0, 0},
                           {pen.x + g.x0, pen.y - g.y0, 0}};
        s.u0 = g.u0, s.v0 = g.v0, s.u1 = g.u1, s.v1 = g.v1;
        batch_.quad(c, art_.fontTexture(), s);
    }
    return art_.font().width(text, size);
}

float radialStart(int origin, bool clockwise) {
    // Every start is below 1, so the added 2 can't be mistaken for part of the turn: origin 1
    // gives 0.25 clockwise and 2.25 counter-clockwise. Origins outside 0 to 3 are clamped.
    static constexpr float kTurnFromTop[4] = {0.5f, 0.25f, 0.0f, 0.75f};
    float start = kTurnFromTop[std::clamp(origin, 0, 3)];
    return clockwise ? start : start + 2.0f;
}

void UiRenderer::draw(const UiDrawList& list, int width, int height) {
    // One unit is one pixel, with y = 0 at the bottom.
    projection_ = Mat4::ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Must agree with the scissor being off, which the end of draw ensures for the next call;
    // setClip trusts this flag and returns early when nothing changes.
    clipping_ = false;
    batch_.begin(projection_);
    for (const UiCommand& c : list.commands()) {
        setClip(c);
        if (clipping_ && (clip_.width <= 0 || clip_.height <= 0)) continue;
        if (c.kind == UiCommand::Kind::Rect)
            rect(c);
        else
            text(c);
    }
    batch_.end();
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::setClip(const UiCommand& c) {
    if (c.clipped == clipping_ && (!c.clipped || c.clip == clip_)) return;
    // The scissor applies to whatever is drawn while it is set, so the batch under the old clip is
    // closed before the change.
    batch_.end();
    clipping_ = c.clipped, clip_ = c.clip;
    if (clipping_) {
        glEnable(GL_SCISSOR_TEST);
        // Edges round outwards so that partly covered pixels stay: x 10.4 with width 20.2 gives 10
        // to 31, a width of 21. glScissor ignores the projection, so the frame's origin is added
        // by hand, and it rejects negative sizes, hence the max.
        auto x0 = static_cast<GLint>(std::floor(clip_.x)), y0 = static_cast<GLint>(std::floor(clip_.y));
        auto x1 = static_cast<GLint>(std::ceil(clip_.x + clip_.width));
        auto y1 = static_cast<GLint>(std::ceil(clip_.y + clip_.height));
        glScissor(originX_ + x0, originY_ + y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    batch_.begin(projection_);
}

void UiRenderer::rect(const UiCommand& c) {
    const auto& r = c.rect;
    const Vec3 corners[4] = {
        {r.x, r.y, 0}, {r.x + r.width, r.y, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x, r.y + r.height, 0}};
    QuadStyle s;
    s.color = c.color;
    s.fill = c.fill;
    s.fillAmount = c.fill == UiFill::None ? 1 : c.fillAmount;
    s.fillOrigin = c.fill == UiFill::Radial360 ? radialStart(c.fillOrigin, c.fillClockwise)
                                               : static_cast<float>(c.fillOrigin);
    s.cornerRadius = c.cornerRadius;
    s.size = {r.width, r.height};
    batch_.quad(corners, c.picture.empty() ? 0 : art_.picture(c.picture), s);
}

void UiRenderer::text(const UiCommand& c) {
    const FontAtlas& font = art_.font();
    FontAtlas::splitLines(c.text, lines_);
    const auto& lines = lines_;
    float size = c.fontSize, lineHeight = size * 1.15f;
    // Distance from the first baseline to the last: three lines at size 40 are 46 apart, so 92.
    // Middle alignment raises the first baseline by half of that, Bottom by all of it.
    float block = lineHeight * static_cast<float>(lines.size() - 1);
    // The first line's baseline, so that the block of lines sits as aligned.
    float capCentre = (font.ascent(size) - font.descent(size)) * 0.5f - font.descent(size) * 0.35f;
    float top = c.rect.y + c.rect.height;
    float baseline = c.valign == UiVAlign::Top ? top - font.ascent(size)
                     : c.valign == UiVAlign::Bottom
                         ? c.rect.y - font.descent(size) + block
                         : c.rect.y + c.rect.height * 0.5f - capCentre + block * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        line(c, lines[i], baseline, c.caret && i + 1 == lines.size());
        baseline -= lineHeight;
    }
}

void UiRenderer::line(const UiCommand& c, std::string_view text, float baseline, bool caret) {
    const FontAtlas& font = art_.font();
    float w = font.width(text, c.fontSize);
    float x = c.align == UiAlign::Left    ? c.rect.x
              : c.align == UiAlign::Right ? c.rect.x + c.rect.width - w
                                          : c.rect.x + (c.rect.width - w) * 0.5f;
    // A soft drop shadow keeps light text readable over the bright scene.
    float off = std::max(1.5f, c.fontSize * 0.05f);
    textLine(text, {x + off * 0.5f, baseline - off}, c.fontSize, {0.15f, 0.15f, 0.3f, c.color.a * 0.35f});
    float advance = textLine(text, {x, baseline}, c.fontSize, c.color);
    // Bold: the same line again a hair to the right thickens every stroke.
    if (c.bold) textLine(text, {x + std::max(1.0f, c.fontSize * 0.035f), baseline}, c.fontSize, c.color);
    if (caret) {
        UiCommand bar;
        // At size 40 the bar starts 6 pixels below the baseline and is 36 tall. It goes straight
        // to rect, so the clip of the text's command stays in force.
        bar.rect = {x + advance + 2, baseline - c.fontSize * 0.15f, 3, c.fontSize * 0.9f};
        bar.color = c.color;
        rect(bar);
    }
}

}  // namespace app
