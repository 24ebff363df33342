/*
 * Turns a JSON value into indented text by recursion: formatJson starts write at indent 0, write
 * picks a branch by value type, and the array and object writers call write again for what they
 * hold. They all append to one string, so the text comes out in call order. Floats go through
 * formatNumber, while the remaining scalars use the library's own dump.
 */
#include "engine/content/JsonFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr std::size_t kInlineListMax = 4;

// [1, 2, 3] stays on one line; five numbers, or three values with a string among them, go one per
// line.
bool isShortNumberList(const Json& v) {
    if (v.empty() || v.size() > kInlineListMax) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

void write(const Json& v, int indent, std::string& out);

void newline(int indent, std::string& out) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent) * 2, ' ');
}

void writeArray(const Json& v, int indent, std::string& out) {
    if (v.empty()) {
        out += "[]";
        return;
    }
    if (isShortNumberList(v)) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            write(v[i], indent, out);
        }
        out += ']';
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        newline(indent + 1, out);
        write(v[i], indent + 1, out);
    }
    newline(indent, out);
    out += ']';
}

void writeObject(const Json& v, int indent, std::string& out) {
    if (v.empty()) {
        out += "{}";
        return;
    }
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {  // Json objects keep their keys sorted
        if (!first) out += ',';
        first = false;
        newline(indent + 1, out);
        // The replace handler writes U+FFFD for invalid UTF-8; the default one would throw halfway
        // through the output.
        out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
        out += ": ";
        write(it.value(), indent + 1, out);
    }
    newline(indent, out);
    out += '}';
}

void write(const Json& v, int indent, std::string& out) {
    switch (v.type()) {
        case Json::value_t::array: writeArray(v, indent, out); break;
        case Json::value_t::object: writeObject(v, indent, out); break;
        case Json::value_t::number_float: out += formatNumber(v.get<double>()); break;
        default: out += v.dump(-1, ' ', false, Json::error_handler_t::replace); break;
    }
}

}  // namespace

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "null";  // JSON has no infinities; as nlohmann writes them
    char buf[64];
    std::to_chars_result r;
    // A float 0.1 held in a double is 0.10000000149011612. It survives the trip through float
    // unchanged, so the float overload writes 0.1 instead of all those digits.
    float f = static_cast<float>(value);
    if (static_cast<double>(f) == value)
        r = std::to_chars(buf, buf + sizeof buf, f);
    else
        r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // Keep a float a float when read back: "2" would come back as an integer.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string formatJson(const Json& value) {
    std::string out;
    write(value, 0, out);
    out += '\n';
    return out;
}

}  // namespace engine
