/*
 * Paints the game's textures and pictures from code, looked up by name. makeTexture computes
 * opaque 256 x 256 patterns pixel by pixel (plain white is 4 x 4), while makePicture layers shapes
 * on a transparent 128 x 128 canvas, with coordinates fixed to that size. An unknown name gives an
 * empty Pixmap in both. The name lists repeat the names that the two functions compare against, so
 * a new image needs an entry in its list and a branch in its function. Speckles come from a hash
 * of fixed seeds, so each run paints the same images.
 */
#include "app/desktop/art/ProceduralArt.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/math/Mathf.h"

namespace app {

using engine::Color;
using engine::Vec2;
constexpr float kPi = engine::mathf::kPi;

namespace {

// A small hash for repeatable speckles.
float hash(int x, int y, int seed) {
    // The casts to unsigned make the multiplications wrap instead of overflowing a signed int. The
    // low 16 bits of the mix become a value from 0 to 1, both ends included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

Pixmap stripes() {  // light and slightly darker bands across v, for the conveyor band and sheets
    Pixmap p(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The sine runs through four full periods over 256 rows, so a band pair is 64 rows
            // high and the bottom edge continues into the top when tiled.
            float t = 0.5f + 0.5f * std::sin(static_cast<float>(y) / 256.0f * kPi * 8);
            // Steepens the wave into bands with soft borders: t up to 0.35 gives the dark 0.78, t
            // from 0.6 gives full white.
            float k = engine::mathf::clamp01((t - 0.35f) * 4);
            float v = 0.78f + 0.22f * k;
            p.set(x, y, {v, v, v, 1});
        }
    return p;
}

Pixmap grid() {
    Pixmap p(256, 256, {1, 1, 1, 1});
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Distance from the centre of a 64-pixel cell, at most 31.5. The two outermost pixels
            // (30.5 and 31.5) get the full line shade 0.84, the next (29.5) gets 0.92 and the rest
            // stay white. Neighbouring cells together make one line, also across the texture's
            // edge.
            float dx = std::fabs(static_cast<float>(x % 64) - 31.5f),
                  dy = std::fabs(static_cast<float>(y % 64) - 31.5f);
            float edge = std::max(dx, dy);
            float k = engine::mathf::clamp01((edge - 28.5f) / 2.0f);
            float v = 1.0f - 0.16f * k;
            p.set(x, y, {v, v, v, 1});
        }
    return p;
}

Pixmap dough() {  // warm speckled cookie dough with a few chocolate chips
    Pixmap p(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Blocks of 3 x 3 pixels carry 60 % of the noise and single pixels 40 %, so the grain
            // has two sizes. n stays within 0 to 1, which keeps v between 0.86 and 0.98.
            float n = hash(x / 3, y / 3, 1) * 0.6f + hash(x, y, 2) * 0.4f;
            float v = 0.92f + (n - 0.5f) * 0.12f;
            p.set(x, y, {v, v * 0.9f, v * 0.74f, 1});
        }
    for (int i = 0; i < 14; ++i) {
        // The second argument picks a separate random value for x, y and radius; the radius lies
        // between 5 and 11.
        float cx = hash(i, 0, 3) * 256, cy = hash(i, 1, 3) * 256, r = 5 + hash(i, 2, 3) * 6;
        // Each chip is drawn nine times, one tile apart. One at x = 250 with radius 10 runs 4
        // pixels over the right edge, and its copy at x = -6 fills those 4 pixels on the left.
        for (int ox = -1; ox <= 1; ++ox)  // wrap so the texture tiles
            for (int oy = -1; oy <= 1; ++oy)
                p.fillCircle(cx + static_cast<float>(ox) * 256, cy + static_cast<float>(oy) * 256, r,
                             {0.45f, 0.28f, 0.2f, 1});
    }
    return p;
}

Pixmap checker() {
    Pixmap p(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // Eight squares fit across, an even number, so the colours still alternate where two
            // tiles meet.
            bool on = ((x / 32) + (y / 32)) % 2 == 0;
            float v = on ? 1.0f : 0.86f;
            p.set(x, y, {v, v, v, 1});
        }
    return p;
}

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.25f, 0.24f, 0.33f, 1};
const Color kGold{1.0f, 0.8f, 0.25f, 1};
const Color kGoldDark{0.9f, 0.58f, 0.12f, 1};

void speaker(Pixmap& p) {
    p.fillPolygon({{22, 50}, {44, 50}, {70, 26}, {70, 102}, {44, 78}, {22, 78}}, kWhite);
}

void phone(Pixmap& p) {
    p.fillRoundedRect(42, 18, 86, 110, 10, kWhite), p.fillRoundedRect(49, 28, 79, 92, 4, {1, 1, 1, 0});
}

void cross(Pixmap& p, Color c) {
    p.strokeLine({22, 22}, {106, 106}, 12, c);
}

void gear(Pixmap& p) {
    p.fillSdf(kWhite, [](float x, float y) {
        float dx = x - 64, dy = y - 64, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // The outline's radius swings between 36 and 52 with eight teeth per turn. Multiplying the
        // cosine by 3 before clamping flattens the tops and gaps and leaves short flanks between
        // them.
        float teeth = 44 + 8 * engine::mathf::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f);
        // The larger of two distances is the intersection of two shapes: inside the toothed
        // outline and outside the hole of radius 18.
        return std::max(r - teeth, 18 - r);
    });
}

void coin(Pixmap& p) {
    p.fillCircle(64, 64, 56, kGoldDark);
    // The face is 4 pixels smaller and 4 higher than the dark disc, so both touch y = 8 at the top
    // and an 8-pixel dark rim shows at the bottom. The dark disc has to come first.
    p.fillCircle(64, 60, 52, kGold);
    p.fillRing(64, 60, 38, 6, {1, 0.93f, 0.6f, 1});
    p.fillRoundedRect(56, 36, 72, 84, 6, {1, 0.93f, 0.6f, 1});
}

void star(Pixmap& p, Color c) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between tips and notches. The start at -90 degrees
        // points up because y grows downwards. The centre sits at 68 rather than 64 since a star
        // reaches less far down: the top tip is at 10, the lower tips near 115.
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5, r = i % 2 == 0 ? 58.0f : 25.0f;
        pts.push_back({64 + std::cos(a) * r, 68 + std::sin(a) * r});
    }
    p.fillPolygon(pts, c);
}

void hand(Pixmap& p) {  // a pointing hand: finger up, palm below, dark outline for contrast
    auto shape = [](float x, float y) {
        float finger = sdRoundedRect(x, y, 50, 8, 74, 70, 12);
        float palm = sdRoundedRect(x, y, 34, 52, 100, 118, 20);
        float thumb = sdSegment({x, y}, {38, 84}, {18, 64}) - 11;
        // The smallest distance is the union of the parts, so no seams show where they overlap.
        return std::min({finger, palm, thumb});
    };
    // Subtracting 4 grows the whole silhouette by 4 pixels. The ink goes first, and the white
    // shape on top leaves only that border visible.
    p.fillSdf(kInk, [&](float x, float y) { return shape(x, y) - 4; });
    p.fillSdf(kWhite, shape);
    p.strokeLine({76, 70}, {76, 90}, 3, {0.8f, 0.8f, 0.85f, 1});
    p.strokeLine({88, 72}, {88, 90}, 3, {0.8f, 0.8f, 0.85f, 1});
}

void character(Pixmap& p, Color body) {
    p.fillRoundedRect(30, 46, 98, 118, 22, body);
    // The head reaches down to y = 62 and the body starts at 46, so drawing the head second lets
    // it overlap the shoulders.
    p.fillCircle(64, 36, 26, {1.0f, 0.86f, 0.74f, 1});
    p.fillCircle(55, 34, 4, kInk);
    p.fillCircle(73, 34, 4, kInk);
}

void press(Pixmap& p) {  // the pressing machine: a frame with a roller over a sheet
    p.fillRoundedRect(20, 18, 108, 40, 8, {0.55f, 0.75f, 1.0f, 1});
    p.fillRoundedRect(28, 36, 42, 96, 5, {0.55f, 0.75f, 1.0f, 1});
    p.fillRoundedRect(86, 36, 100, 96, 5, {0.55f, 0.75f, 1.0f, 1});
    // The roller spans x 44 to 84, just between the inner sides of the posts at 42 and 86, and
    // ends 8 pixels above the sheet.
    p.fillCircle(64, 70, 20, {0.95f, 0.55f, 0.6f, 1});
    p.fillRoundedRect(14, 98, 114, 112, 6, {1.0f, 0.75f, 0.4f, 1});
}

void power(Pixmap& p) {  // a lightning bolt
    p.fillPolygon({{74, 8}, {30, 72}, {60, 72}, {50, 120}, {98, 52}, {68, 52}}, kGold);
}

void lock(Pixmap& p) {
    // A full ring, reaching from y = 20 to 80; the body drawn next hides the part below 54 and
    // leaves the shackle.
    p.fillRing(64, 50, 24, 12, {0.85f, 0.86f, 0.9f, 1});
    p.fillRoundedRect(28, 54, 100, 116, 12, {0.7f, 0.72f, 0.8f, 1});
    p.fillCircle(64, 80, 9, kInk);
    p.fillRoundedRect(60, 82, 68, 102, 3, kInk);
}

void retry(Pixmap& p) {
    // Leaves a gap of 0.8 radians at the right, from -0.2 to 0.6.
    p.strokeArc(64, 64, 36, 14, 0.6f, 2 * kPi - 0.2f, kWhite);
    // Must equal the arc's start angle above, so that the arrowhead sits on that end of the
    // stroke.
    float a = 0.6f;
    // The middle of the stroke's end, about (93.7, 43.7); the sine is subtracted because angles
    // run counter-clockwise while y grows downwards. The triangle's corners are offsets from this
    // point.
    Vec2 tip{64 + std::cos(a) * 36, 64 - std::sin(a) * 36};
    p.fillPolygon({{tip.x - 22, tip.y - 4}, {tip.x + 18, tip.y - 8}, {tip.x + 4, tip.y + 26}}, kWhite);
}

// The tuning page's icons of the tunable value kinds: a tile in the kind's colour with a sign of
// what it holds (a bar for a number, a point for a decimal, a switch, lines of text, a range, a
// list, an arrow up). False for a name that is not a kind.
bool kindIcon(Pixmap& p, std::string_view name) {
    // Every branch paints its tile first, as the signs are blended over it. When no name matches,
    // nothing has been drawn and p is unchanged.
    auto tile = [&p](Color c) { p.fillRoundedRect(6, 6, 122, 122, 22, c); };
    auto number = [&p](float x) { p.fillRoundedRect(x - 9, 30, x + 9, 98, 6, kWhite); };
    auto point = [&p](float x) { p.fillCircle(x, 90, 10, kWhite); };
    // Draws a bullet on each of three rows and calls item with the row's y to add what stands
    // beside it.
    auto list = [&p](const std::function<void(float y)>& item) {
        for (float y : {34.0f, 64.0f, 94.0f}) p.fillCircle(30, y, 8, kWhite), item(y);
    };
    if (name == "kind_int") {
        tile({0.35f, 0.55f, 0.95f, 1}), number(54), number(80);
    } else if (name == "kind_float") {
        tile({0.2f, 0.7f, 0.7f, 1}), number(44), point(66), number(88);
    } else if (name == "kind_bool") {
        tile({0.4f, 0.75f, 0.4f, 1});
        // The knob repeats the tile's colour, so it looks like a hole in the white switch; change
        // both colours together.
        p.fillRoundedRect(22, 44, 106, 84, 20, kWhite), p.fillCircle(84, 64, 15, {0.4f, 0.75f, 0.4f, 1});
    } else if (name == "kind_string") {
        tile({0.6f, 0.45f, 0.85f, 1});
        // The last row, at 88, ends at x = 76 instead of 102, like the short last line of a
        // paragraph.
        for (float y : {40.0f, 64.0f, 88.0f})
            p.fillRoundedRect(26, y - 7, y > 80 ? 76 : 102, y + 7, 7, kWhite);
    } else if (name == "kind_clamp") {
        tile({0.95f, 0.55f, 0.25f, 1});
        p.fillRoundedRect(22, 30, 36, 98, 5, kWhite), p.fillRoundedRect(92, 30, 106, 98, 5, kWhite);
        p.strokeLine({36, 64}, {92, 64}, 10, kWhite);
    } else if (name == "kind_int_list") {
        tile({0.35f, 0.55f, 0.95f, 1}),
            list([&p](float y) { p.fillRoundedRect(48, y - 7, 102, y + 7, 7, kWhite); });
    } else if (name == "kind_float_list") {
        tile({0.2f, 0.7f, 0.7f, 1});
        list([&p](float y) {
            p.fillRoundedRect(48, y - 7, 72, y + 7, 7, kWhite),
                p.fillRoundedRect(82, y - 7, 102, y + 7, 7, kWhite);
        });
    } else if (name == "kind_upgrade") {
        tile({0.95f, 0.75f, 0.2f, 1});
        p.fillPolygon({{64, 20}, {104, 64}, {80, 64}, {80, 106}, {48, 106}, {48, 64}, {24, 64}}, kWhite);
    } else {
        return false;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& textureNames() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names{"stripes", "grid", "dough", "checker", "white"};
    return names;
}

const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names{
        "hand",          "sound_on",        "sound_off",   "vibration_on", "vibration_off", "settings",
        "pause",         "retry",           "coin",        "character_1",  "character_2",   "character_3",
        "upgrade_press", "upgrade_power",   "lock",        "star",         "ring",          "circle",
        "rounded",       "kind_int",        "kind_float",  "kind_bool",    "kind_string",   "kind_clamp",
        "kind_int_list", "kind_float_list", "kind_upgrade"};
    return names;
}

Pixmap makeTexture(std::string_view name) {
    if (name == "stripes") return stripes();
    if (name == "grid") return grid();
    if (name == "dough") return dough();
    if (name == "checker") return checker();
    if (name == "white") return Pixmap(4, 4, {1, 1, 1, 1});
    return {};
}

Pixmap makePicture(std::string_view name) {
    // Starts fully transparent, so whatever the chosen branch does not paint stays see-through.
    // Names that match no branch below go to kindIcon last, and its false result turns into the
    // empty Pixmap.
    Pixmap p(128, 128);
    if (name == "hand")
        hand(p);
    else if (name == "sound_on" || name == "sound_off") {
        speaker(p);
        if (name == "sound_on")
            p.strokeArc(70, 64, 26, 8, -0.9f, 0.9f, kWhite), p.strokeArc(70, 64, 44, 8, -0.9f, 0.9f, kWhite);
        else
            cross(p, kWhite);
    } else if (name == "vibration_on" || name == "vibration_off") {
        phone(p);
        if (name == "vibration_on") {
            for (float x : {24.0f, 104.0f}) p.strokeLine({x, 44}, {x, 84}, 7, kWhite);
        } else
            cross(p, kWhite);
    } else if (name == "settings")
        gear(p);
    else if (name == "pause")
        p.fillRoundedRect(34, 24, 56, 104, 8, kWhite), p.fillRoundedRect(72, 24, 94, 104, 8, kWhite);
    else if (name == "retry")
        retry(p);
    else if (name == "coin")
        coin(p);
    else if (name == "character_1")
        character(p, {0.45f, 0.75f, 1.0f, 1});
    else if (name == "character_2")
        character(p, {1.0f, 0.55f, 0.65f, 1});
    else if (name == "character_3")
        character(p, {0.55f, 0.85f, 0.55f, 1});
    else if (name == "upgrade_press")
        press(p);
    else if (name == "upgrade_power")
        power(p);
    else if (name == "lock")
        lock(p);
    else if (name == "star")
        star(p, kGold);
    else if (name == "ring")
        p.fillRing(64, 64, 54, 16, kWhite);
    else if (name == "circle")
        p.fillCircle(64, 64, 62, kWhite);
    else if (name == "rounded")  // a bar's face: stretched, its ends read as rounded
        p.fillRoundedRect(0, 0, 128, 128, 40, kWhite);
    else if (!kindIcon(p, name))
        return {};
    return p;
}

}  // namespace app
