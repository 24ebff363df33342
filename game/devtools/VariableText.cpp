#include "game/devtools/VariableText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game::VariableText {

namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string show(int v) {
    return std::to_string(v);
}

std::string show(float v) {
    char buffer[64];  // the longest float in fixed form has 39 digits before the point
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::optional<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    // from_chars reads "inf" and "nan" too: a tuned value is never either.
    auto v = parseWhole<float>(text);
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace game::VariableText
