/*
 * Bakes a TrueType font into one bitmap and lays out UTF-8 text as quads that point into it.
 * Loading fills the glyph table, metrics and atlas at a single bake height; layout and measuring
 * then scale those numbers to the requested size. Both walk the text through the same decoder and
 * the same fallback glyph, which keeps measured widths equal to the drawn advance. Line splitting
 * is separate and needs no font.
 */
#include "app/desktop/art/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace app {

namespace {
// The table covers code points 32 to 255, and a glyph's index is its code point minus kFirst.
constexpr int kFirst = 32, kCount = 224, kAtlasW = 1024, kAtlasH = 1024;
}

// Calls `fn` with each code point of `s`; malformed bytes become U+FFFD.
template <class F>
void forEachCodePoint(std::string_view s, F&& fn) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 if it cannot
        // start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is rejected here, before the loop below could
        // read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            fn(char32_t{0xFFFD});
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, C3 leaves 3, and adding the
        // low six bits of A9 gives E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        fn(ok ? cp : char32_t{0xFFFD});
        // A bad sequence skips only its first byte, so C3 41 yields U+FFFD and then the letter A.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    forEachCodePoint(s, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

// Members are written only after baking succeeds, so a failed load leaves the earlier font in
// place and sets error.
bool FontAtlas::load(const std::string& path, float bakePixelHeight, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font file '" + path + "' is missing (install the DejaVu fonts: fonts-dejavu-core)";
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font file '" + path + "' is not a TrueType font";
        return false;
    }
    std::vector<unsigned char> alpha(static_cast<std::size_t>(kAtlasW * kAtlasH));
    std::vector<stbtt_bakedchar> baked(kCount);
    if (stbtt_BakeFontBitmap(ttf.data(), 0, bakePixelHeight, alpha.data(), kAtlasW, kAtlasH, kFirst, kCount,
                             baked.data()) == 0) {
        error = "font file '" + path + "' could not be baked";
        return false;
    }
    bakeHeight_ = bakePixelHeight;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    ascent_ = static_cast<float>(asc) * scale;
    // The font stores descent as a negative number; the sign is flipped so descent_ is a positive
    // distance below the baseline.
    descent_ = static_cast<float>(-desc) * scale;
    chars_.clear();
    for (auto& b : baked) chars_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
    atlas_ = Pixmap(kAtlasW, kAtlasH);
    // Texels are white with glyph coverage as alpha, so the atlas carries no text colour of its
    // own.
    for (int y = 0; y < kAtlasH; ++y)
        for (int x = 0; x < kAtlasW; ++x)
            atlas_.set(
                x, y,
                {1, 1, 1, static_cast<float>(alpha[static_cast<std::size_t>(y * kAtlasW + x)]) / 255.0f});
    return true;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view utf8, float size) const {
    std::vector<GlyphQuad> out;
    layout(utf8, size, out);
    return out;
}

// Replaces the contents of out, and leaves it empty when no font is loaded. Positions are relative
// to a pen starting at 0 on the baseline, with y running down.
void FontAtlas::layout(std::string_view utf8, float size, std::vector<GlyphQuad>& out) const {
    out.clear();
    if (chars_.empty()) return;
    float k = size / bakeHeight_, pen = 0;
    forEachCodePoint(utf8, [&](char32_t cp) {
        int i = static_cast<int>(cp) - kFirst;
        // Characters outside the table, U+FFFD and newline among them, become a question mark, so
        // multi-line text has to be split first.
        if (i < 0 || i >= kCount) i = '?' - kFirst;
        const Baked& b = chars_[static_cast<std::size_t>(i)];
        // Glyphs without ink, such as the space, add no quad but still move the pen.
        if (b.x1 > b.x0) {
            float x0 = pen + b.xoff * k, y0 = b.yoff * k;
            out.push_back({x0, y0, x0 + static_cast<float>(b.x1 - b.x0) * k,
                           y0 + static_cast<float>(b.y1 - b.y0) * k, static_cast<float>(b.x0) / kAtlasW,
                           static_cast<float>(b.y0) / kAtlasH, static_cast<float>(b.x1) / kAtlasW,
                           static_cast<float>(b.y1) / kAtlasH});
        }
        pen += b.xadvance * k;
    });
}

// Must step the pen exactly as layout does, or alignment and caret placement would drift from the
// drawn glyphs.
float FontAtlas::width(std::string_view utf8, float size) const {
    if (chars_.empty()) return 0;
    float k = size / bakeHeight_, pen = 0;
    forEachCodePoint(utf8, [&](char32_t cp) {
        int i = static_cast<int>(cp) - kFirst;
        if (i < 0 || i >= kCount) i = '?' - kFirst;
        pen += chars_[static_cast<std::size_t>(i)].xadvance * k;
    });
    return pen;
}

std::vector<std::string_view> FontAtlas::splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    splitLines(text, lines);
    return lines;
}

// The views point into text, so its storage must outlive them. Empty text gives one empty line,
// and "a\n" gives "a" and an empty line.
void FontAtlas::splitLines(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
}

}  // namespace app
