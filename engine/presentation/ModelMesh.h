#pragma once
// A mesh of a model file (glTF 2.0), as the engine holds it: triangles with normals and UVs in the
// engine's axes, one primitive per material slot, and its bounds. A MeshRenderer that names one
// draws it instead of its procedural kind. The pictures of the file stay encoded: only the
// renderer decodes them, so a headless run never spends time on pixels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Vec.h"

namespace engine {

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct ModelBounds {
    Vec3 min{0, 0, 0}, max{0, 0, 0};
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    float radius() const { return size().length() * 0.5f; }
    void add(Vec3 p, bool first);
};

// The joints (numbers in the mesh's skin) that move a vertex of a skinned mesh, and how much each:
// the weights sum to 1, or are all 0 for a vertex that keeps its bind pose.
struct ModelSkinWeights {
    std::array<std::uint16_t, 4> joints{};
    std::array<float, 4> weights{};
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    std::vector<ModelSkinWeights> skin;  // one per vertex when the mesh is skinned, else empty
};

// A column-major 4x4 matrix in the engine's axes.
using ModelMatrix = std::array<float, 16>;

// The joints a skinned mesh is bound to. The mesh is modelled in its bind pose: joint i then
// stood at the inverse of inverseBinds[i] in the mesh's space, and a vertex moves with the joints
// that weigh on it as they leave that pose.
struct ModelSkin {
    std::vector<std::string> jointNames;  // the joint nodes' names in the file
    std::vector<int> jointNodes;          // and their numbers
    std::vector<ModelMatrix> inverseBinds;
};

// An encoded picture (PNG or JPEG) of the file.
struct ModelImage {
    std::string mimeType;
    std::vector<unsigned char> bytes;
};

class ModelMesh final : public Asset {
  public:
    std::string name;
    std::vector<ModelPrimitive> primitives;  // primitive i draws with the renderer's material i
    ModelBounds bounds;
    bool doubleSided = false;  // some material of it shows both faces
    // Set when the mesh is skinned (every primitive then has its `skin` weights); its bounds are
    // the bind pose's.
    std::shared_ptr<const ModelSkin> skin;
    // The file's pictures, shared by its meshes; a material's main texture "FILE#imageN" is N.
    std::shared_ptr<const std::vector<ModelImage>> images;

    int triangles() const;
};

}  // namespace engine
