#pragma once
// Loads every scene and template of every variant under a content folder and reports every error,
// located by file and JSON path. The types the content names must be registered first.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A rule a game adds for what loading alone cannot see, run on every scene that loads: it reports
// each problem as "object path: what is wrong". Adding the same rule twice runs it twice.
using SceneRule = std::function<void(const Scene&, std::vector<std::string>& problems)>;
void addSceneRule(SceneRule rule);

// The content folder: $JP_CONTENT_DIR when set, else the source tree's content/.
std::filesystem::path defaultContentDir();

// One line per error; empty when all content loads.
std::vector<std::string> checkContent(const std::filesystem::path& contentDir);

// The same for one variant folder (a folder with a build.json).
std::vector<std::string> checkVariant(const std::filesystem::path& variantDir);

}  // namespace engine
