#pragma once
// A font baked into an atlas with stb_truetype: Latin-1 glyphs at one pixel height, and the layout of
// a UTF-8 line into textured quads at any size. The font file is read at run time from the system.
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/art/Pixmap.h"

namespace app {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels at the requested size, y down from the baseline
    float u0, v0, u1, v1;
};

class FontAtlas {
  public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Returns false with a message naming the file when it is missing or not a font.
    bool load(const std::string& path, float bakePixelHeight, std::string& error);
    const Pixmap& atlas() const { return atlas_; }
    float bakeHeight() const { return bakeHeight_; }
    // Quads of one line of text at `size` pixels per em, starting at the pen origin (0, 0).
    std::vector<GlyphQuad> layout(std::string_view utf8, float size) const;
    // The same into `out` (replacing what it held), so a caller drawing every frame reuses one buffer.
    void layout(std::string_view utf8, float size, std::vector<GlyphQuad>& out) const;
    float width(std::string_view utf8, float size) const;
    // The lines of a text, split at '\n' (layout() draws one line).
    static std::vector<std::string_view> splitLines(std::string_view text);
    static void splitLines(std::string_view text, std::vector<std::string_view>& lines);
    float ascent(float size) const { return ascent_ * size / bakeHeight_; }
    float descent(float size) const { return descent_ * size / bakeHeight_; }

  private:
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<Baked> chars_;
    Pixmap atlas_;
    float bakeHeight_ = 0, ascent_ = 0, descent_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);

}  // namespace app
