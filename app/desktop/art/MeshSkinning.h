#pragma once
// Skinning on the CPU: a skinned model mesh moved by the bones of its SkinnedMeshRenderer, in the
// renderer's object's space, so the result draws with the object's transform like any mesh. Few
// skinned objects are on screen at once, so this costs less than a skinning shader variant and
// keeps the one lit pass and shadow pass. Pure code (no GL).
#include <vector>

#include "app/desktop/render/GlMath.h"
#include "engine/presentation/ModelMesh.h"

namespace engine {
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace app {

// The object's transform from its local space to the world's, through its parents.
Mat4 objectToWorld(const engine::SceneObject& o);

// For each joint of the renderer's skin, where it takes a vertex of the bind pose now:
// (renderer's object to world)^-1 x (bone to world) x inverse bind. A joint without a bone keeps
// the bind pose (the identity). False, with `out` empty, when the model is not skinned or the
// object's transform cannot be undone (a scale of 0): the bind pose is drawn then.
bool jointMatrices(const engine::SkinnedMeshRenderer& r, std::vector<Mat4>& out);

// `bind` moved by `joints`: each vertex by the weighted sum of its joints' matrices (its normal
// by their inverse transposes); indices, UVs and the rest of `out` are left to the caller, but
// `out` gets as many primitives and vertices as `bind` has, and the bounds of the result.
void skinMesh(const engine::ModelMesh& bind, const std::vector<Mat4>& joints, engine::ModelMesh& out);

}  // namespace app
