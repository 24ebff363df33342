/*
 * Gives checked access to a renderer's materials and a skinned renderer's blend shape weights,
 * finds skin joints that lack a bone, and registers the fields for reflection. Reads outside a
 * list come back as null or 0 rather than touching memory past its end. On the first frame the
 * skinned renderer turns the result of jointsWithoutBones() into a single log line.
 */
#include "engine/presentation/Renderer.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/MaterialFields.h"

namespace engine {

Material& Renderer::material() {
    // The reference points into the vector, so a later change that reallocates or clears the list
    // leaves it dangling.
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

Material* Renderer::materialAt(std::size_t i) {
    // Shares the const overload's range check and log; casting const away is sound because this
    // object is itself non-const here.
    return const_cast<Material*>(static_cast<const Renderer*>(this)->materialAt(i));
}

const Material* Renderer::materialAt(std::size_t i) const {
    if (i < materials.size()) return &materials[i];
    // The log goes through the owning object, so a renderer without one returns null silently.
    if (hasObject())
        object().logError(typeName() + " has no material " + std::to_string(i) + " (it has " +
                          std::to_string(materials.size()) + ")");
    return nullptr;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= blendShapeWeights.size()) return 0;
    return blendShapeWeights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        if (hasObject()) object().logError("SkinnedMeshRenderer has no blend shape " + std::to_string(index));
        return;
    }
    auto i = static_cast<std::size_t>(index);
    // Gaps are filled with 0: setting index 3 on an empty list gives four entries, three zeros and
    // then the weight.
    if (i >= blendShapeWeights.size()) blendShapeWeights.resize(i + 1, 0.0f);
    blendShapeWeights[i] = weight;
}

std::vector<std::size_t> SkinnedMeshRenderer::jointsWithoutBones() const {
    std::vector<std::size_t> missing;
    if (!model || !model->skin) return missing;
    // The bone list may be shorter than the skin: with 4 inverse binds and only bones 0 and 1 set,
    // joints 2 and 3 are reported.
    for (std::size_t j = 0; j < model->skin->inverseBinds.size(); ++j)
        if (j >= bones.size() || !bones[j]) missing.push_back(j);
    return missing;
}

void SkinnedMeshRenderer::onFirstFrame() {
    std::vector<std::size_t> missing = jointsWithoutBones();
    // Past this point model and its skin are known to be set, which the code below relies on when
    // it dereferences them.
    if (missing.empty()) return;
    std::string joints;
    for (std::size_t j : missing)
        joints += (joints.empty() ? "" : ", ") + std::to_string(j) + " (" + model->skin->jointNames[j] + ")";
    object().logError("SkinnedMeshRenderer: no bone for joint " + joints + " of '" + model->id() +
                      "' (it keeps its bind pose)");
}

void Renderer::reflect(TypeBuilder<Renderer>& t) {
    t.field("materials", &Renderer::materials).field("castShadows", &Renderer::castShadows);
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh).field("model", &MeshRenderer::model);
}

void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.field("mesh", &SkinnedMeshRenderer::mesh)
        .field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
        .field("model", &SkinnedMeshRenderer::model)
        .field("bones", &SkinnedMeshRenderer::bones);
}

}  // namespace engine
