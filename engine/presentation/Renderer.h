#pragma once
// Renderers draw a procedural mesh with a list of materials. A renderer draws while its object is
// active in the hierarchy and the renderer is enabled. Materials are values: each renderer owns its
// copies (see Material.h).
//
// MeshRenderer and SkinnedMeshRenderer are siblings under Renderer, so asking an object for its
// MeshRenderer never returns a skinned one (game code falls back from one to the other).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/ModelMesh.h"

namespace engine {

// Unit-sized shapes centred on the origin: box, roundedBox, cylinder (axis y) and sphere fill
// [-0.5, 0.5]; plane is a 1x1 square in xz facing up; quad a 1x1 square in xy facing -z; ring a
// flat annulus in xz of outer radius 0.5.
enum class MeshKind { Box, RoundedBox, Cylinder, Sphere, Plane, Quad, Ring };

class Renderer : public Component {
  public:
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    // The first material, made when the list is empty (so a renderer always has one to colour).
    Material& material();
    // Material number i; logs an error naming the object and returns null when out of range.
    Material* materialAt(std::size_t i);
    const Material* materialAt(std::size_t i) const;

    static void reflect(TypeBuilder<Renderer>& t);
};

class MeshRenderer : public Renderer {
  public:
    MeshKind mesh = MeshKind::Box;
    // A mesh of a model file, drawn instead of `mesh` when set (see engine/model/ModelLibrary.h).
    std::shared_ptr<ModelMesh> model;
    static void reflect(TypeBuilder<MeshRenderer>& t);
};

// Blend shapes of the procedural meshes, by index:
//   0  squash: at 100 the shape is flattened to a fifth of its height and spread sideways;
//   1  bulge: at 100 the middle swells outwards by half.
class SkinnedMeshRenderer : public Renderer {
  public:
    static constexpr int kSquash = 0;
    static constexpr int kBulge = 1;

    MeshKind mesh = MeshKind::RoundedBox;
    // A mesh of a model file drawn instead of `mesh`, deformed by the blend shapes as the procedural
    // shapes are (so it is modelled in their unit box, y from -0.5 to 0.5).
    std::shared_ptr<ModelMesh> model;
    std::vector<float> blendShapeWeights;  // 0..100 by index; missing entries read 0
    // For a skinned model: joint i follows bones[i]. The model's bind pose is where the bones
    // stand, relative to this object, at the inverses of the skin's inverse bind matrices; as a
    // bone moves, turns or scales away from there, the vertices it weighs on follow. A joint with
    // no bone keeps its bind pose.
    std::vector<Handle<SceneObject>> bones;

    float getBlendShapeWeight(int index) const;
    // Grows the list as needed; a negative index logs an error and changes nothing.
    void setBlendShapeWeight(int index, float weight);
    // The joints of the model's skin that have no bone (empty when not skinned).
    std::vector<std::size_t> jointsWithoutBones() const;

    // Logs one error naming the object and the joints without a bone.
    void onFirstFrame() override;
    static void reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

}  // namespace engine
