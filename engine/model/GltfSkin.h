#pragma once
// The skins of a glTF 2.0 file, read for GltfLoader: each primitive's JOINTS_0 and WEIGHTS_0 (up to
// four joints a vertex, weights normalised to sum 1) and each skinned node's joints and inverse
// bind matrices, given to the mesh the node draws. Errors are located like the loader's own: the
// loader lends its error sink and its accessor reader.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/ModelFile.h"

namespace tinygltf {
class Model;
struct Primitive;
}  // namespace tinygltf

namespace engine {

struct GltfSkinAccess {
    const tinygltf::Model& model;
    std::function<void(const std::string& where, std::string message)> error;
    // The elements of accessor `index` as floats, `components` each (integers normalised where
    // the accessor says so); false, with an error located at `where` or at the accessor, if bad.
    std::function<bool(int index, int components, const std::string& where, std::vector<float>& out)> floats;
};

// The joints and weights of primitive `p` (located at `where`) of `vertices` vertices into
// out.skin; true when they read, or when the primitive has none.
bool readSkinWeights(const GltfSkinAccess& access, const tinygltf::Primitive& p, const std::string& where,
                     std::size_t vertices, ModelPrimitive& out);

// Gives each mesh the skin of the nodes that draw it skinned, once every mesh and node is read.
void readSkins(const GltfSkinAccess& access, ModelFile& file);

}  // namespace engine
