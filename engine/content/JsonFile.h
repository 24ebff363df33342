#pragma once
// Reading content JSON: syntax errors name the file, line and column; nesting is bounded so a
// hostile file cannot exhaust the stack of the code that walks it, and files are bounded in size
// and must be regular files, so a link to a device or a huge file cannot exhaust memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

constexpr int kMaxJsonDepth = 128;
// The largest content file read; the shipped scenes are well under a tenth of it.
constexpr std::uintmax_t kMaxContentFileBytes = 8u << 20;

// Parses `text` (named `file` in messages). Returns nothing and appends an error on failure.
std::optional<Json> parseJson(std::string_view text, const std::string& file, ContentErrors& errors);

// Reads and parses a file.
std::optional<Json> readJsonFile(const std::filesystem::path& path, ContentErrors& errors);

// Reads a whole regular file of at most `limit` bytes; false (with the reason in `why` when given)
// when it is not one or cannot be read.
bool readTextFile(const std::filesystem::path& path, std::string& out, std::string* why = nullptr,
                  std::uintmax_t limit = kMaxContentFileBytes);

}  // namespace engine
