#pragma once
// A mesh of a model file (glTF 2.0), as the engine holds it: triangles with normals and UVs in the
// engine's axes, one primitive per material slot, and its bounds. A MeshRenderer that names one
// draws it instead of its procedural kind. The pictures of the file stay encoded: only the
// renderer decodes them, so a headless run never spends time on pixels.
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

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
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
    // The file's pictures, shared by its meshes; a material's main texture "FILE#imageN" is N.
    std::shared_ptr<const std::vector<ModelImage>> images;

    int triangles() const;
};

}  // namespace engine
