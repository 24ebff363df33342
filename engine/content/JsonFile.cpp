#include "engine/content/JsonFile.h"

#include <fstream>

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
    if (auto close = reason.find("] "); reason.starts_with("[") && close != std::string::npos)
        reason = reason.substr(close + 2);
    if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    if (auto dash = reason.find(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
    return reason;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors) {
    // The parser takes a NUL for the end of the text: whatever follows would be dropped unseen.
    if (std::size_t at = text.find('\0'); at != std::string_view::npos) {
        errors.push_back({file, lineColumn(text, at), "syntax error: a NUL byte; expected JSON text"});
        return std::nullopt;
    }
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
    } catch (const Json::exception& e) {  // e.g. a number too large for any number type
        errors.push_back({file, "", "invalid JSON: " + parseReason(e.what())});
    }
    return std::nullopt;
}

bool readTextFile(const std::filesystem::path& path, std::string& out, std::string* why,
                  std::uintmax_t limit) {
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = ec || !std::filesystem::exists(path, ec) ? "cannot read the file (it does not exist)"
                                                          : "cannot read the file: not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > limit) {
        reason = ec ? "cannot read the file (" + ec.message() + ")"
                    : "the file is larger than the limit of " + std::to_string(limit) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.assign(static_cast<std::size_t>(size), '\0');
    // A file that grows while it is read is cut at the size it had; one that shrinks fails here.
    if (!in || !in.read(out.data(), static_cast<std::streamsize>(size))) {
        reason = "cannot read the file (no permission or an I/O error)";
        return false;
    }
    return true;
}

std::optional<Json> readJsonFile(const std::filesystem::path& path, ContentErrors& errors) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        errors.push_back({path.string(), "", why});
        return std::nullopt;
    }
    return parseJson(text, path.string(), errors);
}

}  // namespace engine
