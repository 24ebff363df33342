#pragma once
// What a model file (glTF 2.0) holds once loaded: its meshes, its materials as the engine's, and its
// node tree. Poses and geometry are in the engine's axes: the file's right-handed axes have z
// turned over, so a model's front (+z in the file) faces -z, towards a camera behind the origin.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/ModelMesh.h"

namespace engine {

struct ModelNode {
    std::string name;
    Vec3 position{0, 0, 0};
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    bool skinned = false;  // its mesh is drawn deformed by the skin's joint nodes
    std::vector<int> children;
};

struct ModelFile {
    std::string id;  // as content names it: "models/Cookie.glb"
    std::vector<std::shared_ptr<ModelMesh>> meshes;
    // For each mesh, the material of each primitive (-1: the default look).
    std::vector<std::vector<int>> primitiveMaterials;
    std::vector<Material> materials;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the nodes of the file's scene, in order
};

}  // namespace engine
