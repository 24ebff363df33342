#pragma once
// Loads every scene and template of every variant under a content folder and reports every error,
// located by file and JSON path. The types the content names must be registered first.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The content folder: $JP_CONTENT_DIR when set, else the source tree's content/.
std::filesystem::path defaultContentDir();

// One line per error; empty when all content loads.
std::vector<std::string> checkContent(const std::filesystem::path& contentDir);

// The same for one variant folder (a folder with a build.json).
std::vector<std::string> checkVariant(const std::filesystem::path& variantDir);

}  // namespace engine
