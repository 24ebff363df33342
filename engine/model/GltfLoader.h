#pragma once
// Reads a glTF 2.0 file (.gltf with its buffers, or .glb) into a ModelFile. What the engine cannot
// show is an error, not a guess: each names the file, the glTF element as a JSON path
// ("/meshes/0/primitives/1/attributes/POSITION") and what was expected. Buffers and pictures are
// read only from the model's own folder, and pictures are kept encoded.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/model/ModelFile.h"

namespace engine {

// Largest model file (and largest buffer or picture file beside it) read.
constexpr std::uintmax_t kMaxModelFileBytes = 64u << 20;

// `id` is how content names the file; errors name `file`. Null when anything was wrong.
std::shared_ptr<ModelFile> loadGltf(const std::filesystem::path& file, const std::string& id,
                                    ContentErrors& errors);

}  // namespace engine
