/*
 * Parses a screen size, writing the outputs only when both halves are valid.
 */
#include "game/session/SessionOptions.h"

#include <charconv>

namespace game {

namespace {

// The whole range must be used up: "1080x1920x2" fails because "x2" is left over, and an empty
// half fails too.
bool parsePositive(const char* first, const char* last, int& out) {
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && out > 0;
}

}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* s = text.data();
    if (!parsePositive(s, s + x, w) || !parsePositive(s + x + 1, s + text.size(), h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace game
