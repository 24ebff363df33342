#pragma once
// One resource type of the arcade-idle mode: its model, the name its labels show, the height one
// resource adds to a stack and the full scale of a newly produced one. Types are compared by
// identity: two entries mean the same type when they hold the same asset.
//
// ResourceTuple is one carried or piled resource together with its type.
#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec.h"

namespace game {

class ArcadeIdleResources : public engine::Asset {
  public:
    std::shared_ptr<engine::Template> resourcePrefab;
    std::string resourceString;
    float resourceHeight = 0.5f;
    engine::Vec3 resourceScale{1, 1, 1};

    static void reflect(engine::TypeBuilder<ArcadeIdleResources>& t) {
        t.field("resourcePrefab", &ArcadeIdleResources::resourcePrefab)
            .field("resourceString", &ArcadeIdleResources::resourceString)
            .field("resourceHeight", &ArcadeIdleResources::resourceHeight)
            .field("resourceScale", &ArcadeIdleResources::resourceScale);
    }
};

struct ResourceTuple {
    engine::Handle<engine::SceneObject> resource;
    std::shared_ptr<ArcadeIdleResources> data;
};

}  // namespace game

namespace engine {

// A carried or piled resource as the protocol shows it: {"resource": path, "data": asset id}.
template <>
struct FieldTraits<game::ResourceTuple> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static Json toJson(const game::ResourceTuple& t);
    static std::string fromJson(game::ResourceTuple& out, const Json& v, RefResolver& r);
    static void visit(game::ResourceTuple& t, const std::function<void(HandleBase&)>& fn) { fn(t.resource); }
};

}  // namespace engine
