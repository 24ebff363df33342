#pragma once
// Reading content JSON: syntax errors name the file, line and column; nesting is bounded so a
// hostile file cannot exhaust the stack of the code that walks it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

constexpr int kMaxJsonDepth = 128;

// Parses `text` (named `file` in messages). Returns nothing and appends an error on failure.
std::optional<Json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors);

// Reads and parses a file.
std::optional<Json> readJsonFile(const std::filesystem::path& path, ContentErrors& errors);

// Reads a whole file; false when it cannot be opened.
bool readTextFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
