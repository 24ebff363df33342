#include "engine/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string lineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens a level deeper than the limit, or npos.
std::size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The parser's messages read "[json.exception.parse_error.101] parse error at line 1, column 2:
// syntax error while parsing value - unexpected '}'; ..."; the position is given separately.
std::string parseReason(const std::string& what) {
    std::string reason = what;
    if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    if (auto dash = reason.find(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
    return reason;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors) {
    if (std::size_t at = tooDeepAt(text); at != std::string_view::npos) {
        errors.push_back({file, lineColumn(text, at),
                          "syntax error: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        errors.push_back({file, lineColumn(text, offset), "syntax error: " + parseReason(e.what())});
    }
    return std::nullopt;
}

bool readTextFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::optional<Json> readJsonFile(const std::filesystem::path& path, ContentErrors& errors) {
    std::string text;
    if (!readTextFile(path, text)) {
        errors.push_back({path.string(), "", "cannot read the file"});
        return std::nullopt;
    }
    return parseJson(text, path.string(), errors);
}

}  // namespace engine
