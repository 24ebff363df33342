/*
 * Turns one argument's text into a number, a count or a JSON value, and puts a message in error
 * when it can't. The number readers insist on using up the whole text, and argValue builds on
 * argJson with a fallback for kinds written as bare words.
 */
#include "automation/protocol/ScriptArgs.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace automation {

std::optional<double> argNumber(const std::string& text, const char* what, std::string& error) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "1.5x" fails because parsing stops before the end; "inf" and "nan" do parse, and the finite
    // test refuses them.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
        error = std::string(what) + " must be a number, got '" + text + "'";
        return std::nullopt;
    }
    return v;
}

std::optional<int> argCount(const std::string& text, const char* what, std::string& error, int max) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Tested first so that 5000000000 against a max of 1000000000 is told the limit, while "12x"
    // and "-3" fall through to the next message.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == text.data() + text.size() && v > max)) {
        error = std::string(what) + " must be at most " + std::to_string(max) + ", got '" + text + "'";
        return std::nullopt;
    }
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) {
        error = std::string(what) + " must be a whole number of at least 0, got '" + text + "'";
        return std::nullopt;
    }
    return static_cast<int>(v);
}

namespace {

// A number written well but beyond what a double holds (1e400) is kept as an infinity, so the field
// it is meant for refuses it with its own range rather than as a malformed value.
std::optional<double> overflowingNumber(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc::result_out_of_range || end != text.data() + text.size()) return std::nullopt;
    char* stop = nullptr;
    errno = 0;
    v = std::strtod(text.c_str(), &stop);
    // from_chars reports 1e400 and 1e-400 alike as out of range; strtod tells them apart, giving
    // infinity for the first and a finite value for the second.
    if (errno != ERANGE || std::isfinite(v)) return std::nullopt;  // an underflow is no overflow
    return v;
}

}  // namespace

std::optional<engine::Json> argJson(const std::string& text, std::string& error) {
    engine::Json v = engine::Json::parse(text, nullptr, false);
    if (v.is_discarded()) {
        if (auto huge = overflowingNumber(text)) return engine::Json(*huge);
        error = "'" + text + "' is not a JSON value";
        return std::nullopt;
    }
    return v;
}

std::optional<engine::Json> argValue(const std::string& text, engine::FieldKind kind, std::string& error) {
    using K = engine::FieldKind;
    auto value = argJson(text, error);
    // The word Player is no JSON, so for a String it becomes the JSON string "Player", but 12
    // parses and stays a number. After this fallback error still holds argJson's message, so
    // success is judged by the returned value.
    if (!value && (kind == K::String || kind == K::Enum || kind == K::ObjectRef || kind == K::ComponentRef ||
                   kind == K::AssetRef))
        value = engine::Json(text);
    return value;
}

}  // namespace automation
