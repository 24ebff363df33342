#pragma once
// A located content error: the file, the JSON path inside it (a JSON pointer such as
// "/objects/0/components/1/fields/speed", or "line 3, column 7" for syntax errors) and what was
// expected there.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;
    std::string where;
    std::string message;

    // "file: where: message" (parts that are empty are left out).
    std::string text() const;
};

using ContentErrors = std::vector<ContentError>;

// Joins the texts of the errors, one per line.
std::string joinErrors(const ContentErrors& errors);

// Appends one JSON pointer segment, escaping '~' and '/' as the pointer syntax requires.
std::string jsonPointer(std::string_view base, std::string_view key);
std::string jsonPointer(std::string_view base, std::size_t index);

}  // namespace engine
