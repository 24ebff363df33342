#pragma once
// Gives the object a material of its own, so colour changes made at run time touch only it.
// Materials are already per-renderer values here; `mat` names the renderer whose first material
// is the object's own (the skinned renderer when there is one).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Renderer.h"

namespace game {

class MaterialInstance : public engine::Component {
  public:
    engine::Handle<engine::Renderer> mat;

    // The object's own material, or null before the first frame or without a renderer.
    engine::Material* material() const;

    void onFirstFrame() override;

    static void reflect(engine::TypeBuilder<MaterialInstance>& t);
};

}  // namespace game
