// Registers this module's component and asset types with the type registry.
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/ParticleObject.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "engine/presentation/SpriteRenderer.h"
#include "engine/presentation/VirtualCameraRig.h"

namespace engine {

// Fills the given registry with the module's mesh kind names, its asset type and its components.
// Each call pairs a C++ type and its base with the name it is registered under, so a new component
// needs a line here as well as its own reflect().
void registerPresentationTypes(TypeRegistry& r) {
    // Ties each kind's text name to its enumerator, so the names do not depend on the numeric
    // order of the enum. A kind added to MeshKind needs a pair here to have a name.
    r.addEnum<MeshKind>("MeshKind", {{"box", static_cast<int>(MeshKind::Box)},
                                     {"roundedBox", static_cast<int>(MeshKind::RoundedBox)},
                                     {"cylinder", static_cast<int>(MeshKind::Cylinder)},
                                     {"sphere", static_cast<int>(MeshKind::Sphere)},
                                     {"plane", static_cast<int>(MeshKind::Plane)},
                                     {"quad", static_cast<int>(MeshKind::Quad)},
                                     {"ring", static_cast<int>(MeshKind::Ring)}});
    // Material.cpp registers the same type under the same name when a material field is used
    // first. Keep the base and the name alike in both places.
    r.add<Material, Asset>("Material");
    r.add<Camera, Component>("Camera");
    // Renderer goes in ahead of the two renderers that name it as their base; SpriteRenderer
    // derives from Component directly and is not one of them.
    r.add<Renderer, Component>("Renderer");
    r.add<MeshRenderer, Renderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    r.add<SpriteRenderer, Component>("SpriteRenderer");
    r.add<SceneText, Component>("SceneText");
    r.add<ParticleObject, Component>("ParticleObject");
    r.add<Animator, Component>("Animator");
    r.add<Outline, Component>("Outline");
    r.add<Painter, Component>("Painter");
    r.add<PaintSurface, Component>("PaintSurface");
    r.add<SpringBone, Component>("SpringBone");
    r.add<VirtualCameraRig, Component>("VirtualCameraRig");
    r.add<DirectionalLight, Component>("DirectionalLight");
}

// The strings here and in the reflect functions below are the names fields are registered under,
// kept apart from the member pointers. Renaming a member leaves its string as it was; changing the
// string changes the name data must use.
void SceneText::reflect(TypeBuilder<SceneText>& t) {
    t.field("text", &SceneText::text)
        .field("color", &SceneText::color)
        .field("fontSize", &SceneText::fontSize)
        .field("billboard", &SceneText::billboard);
}

void DirectionalLight::reflect(TypeBuilder<DirectionalLight>& t) {
    t.field("direction", &DirectionalLight::direction)
        .field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambient", &DirectionalLight::ambient)
        .field("shadows", &DirectionalLight::shadows);
}

// Only the stored settings are registered. Whether the outline shows is worked out by visible()
// from the width, the colour's alpha and the enabled state.
void Outline::reflect(TypeBuilder<Outline>& t) {
    t.field("color", &Outline::color).field("width", &Outline::width);
}

void SpriteRenderer::reflect(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("arc", &SpriteRenderer::arc)
        .field("billboard", &SpriteRenderer::billboard);
}

}  // namespace engine
