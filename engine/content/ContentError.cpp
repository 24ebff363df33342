/*
 * Formats located errors as text and builds the JSON pointers that locate them.
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::text() const {
    std::string out = file;
    if (!where.empty()) out += (out.empty() ? "" : ": ") + where;
    if (!message.empty()) out += (out.empty() ? "" : ": ") + message;
    return out;
}

std::string joinErrors(const ContentErrors& errors) {
    std::string out;
    for (auto& e : errors) out += (out.empty() ? "" : "\n") + e.text();
    return out;
}

// Escapes in one pass, so the '~' of an escape is never escaped again: base "/fields" and key
// "a/b~c" give "/fields/a~1b~0c".
std::string jsonPointer(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonPointer(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

}  // namespace engine
