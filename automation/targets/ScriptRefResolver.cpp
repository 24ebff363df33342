/*
 * Turns reference texts into live objects, components or assets for the engine's RefResolver
 * interface, leaving path lookup to TargetResolver and asset lookup to a supplied function. A
 * failed lookup here returns null with the reason in `error`.
 */
#include "automation/targets/ScriptRefResolver.h"

#include "engine/core/Component.h"

namespace automation {

engine::SceneObject* ScriptRefResolver::object(const std::string& path, std::string& error) {
    engine::SceneObject* o = targets_.findObject(path);
    if (!o) error = "no object at '" + path + "'";
    return o;
}

engine::Component* ScriptRefResolver::component(const std::string& path, std::type_index type,
                                                std::string& error) {
    const engine::TypeInfo* wanted = engine::TypeRegistry::instance().find(type);
    if (!wanted) {
        error = "the field's component type is not registered";
        return nullptr;
    }
    Target t = targets_.resolve(path);
    if (!t) {
        error = t.error;
        return nullptr;
    }
    // A bare path names only an object, so the wanted type is looked up on it. "path:Type" already
    // carries a component, which must still pass the type check below.
    engine::Component* c = t.component ? t.component : TargetResolver::componentOn(*t.object, *wanted);
    if (!c || !c->type() || !c->type()->isA(*wanted)) {
        error = "'" + path + "' is not a " + wanted->name;
        return nullptr;
    }
    return c;
}

std::shared_ptr<engine::Asset> ScriptRefResolver::asset(const std::string& id, std::type_index type,
                                                        std::string& error) {
    // Calling an empty std::function would throw.
    if (!assets_) {
        error = "no asset '" + id + "'";
        return nullptr;
    }
    return assets_(id, type, error);
}

}  // namespace automation
