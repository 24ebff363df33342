/*
 * Turns a ResourceTuple into JSON and back by handing each half to the traits of its own type, an
 * object handle and a shared asset. Reading reports trouble as text; an empty string means
 * success.
 */
#include "game/idle/ArcadeIdleResources.h"

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"

namespace engine {

Json FieldTraits<game::ResourceTuple>::toJson(const game::ResourceTuple& t) {
    return Json{{"resource", FieldTraits<Handle<SceneObject>>::toJson(t.resource)},
                {"data", FieldTraits<std::shared_ptr<game::ArcadeIdleResources>>::toJson(t.data)}};
}

std::string FieldTraits<game::ResourceTuple>::fromJson(game::ResourceTuple& out, const Json& v,
                                                       RefResolver& r) {
    if (!v.is_object()) return "expected a resource: {\"resource\": object path, \"data\": resource type id}";
    // Filled aside so that a bad key or value returns its error with out untouched. A key left out
    // keeps its default: an empty handle or a null type.
    game::ResourceTuple tmp;
    for (auto it = v.begin(); it != v.end(); ++it) {
        std::string err;
        if (it.key() == "resource")
            err = FieldTraits<Handle<SceneObject>>::fromJson(tmp.resource, it.value(), r);
        else if (it.key() == "data")
            err = FieldTraits<std::shared_ptr<game::ArcadeIdleResources>>::fromJson(tmp.data, it.value(), r);
        else
            err = "unknown key '" + it.key() + "' (expected resource, data)";
        if (!err.empty()) return it.key() + ": " + err;
    }
    out = std::move(tmp);
    return {};
}

}  // namespace engine
