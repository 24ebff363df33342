/*
 * Parses a target text and walks the scenes to the object or component it names. resolve() picks
 * the form by its first character and last colon, then hands over to resolveTypeRef() or
 * resolvePathType(), or looks up a plain path itself. A type reference with a field goes on to
 * followField(), which may call resolve() again when the field reports its reference as text.
 * Failures travel back as a Target whose object is null and whose `error` says why.
 */
#include "automation/targets/TargetResolver.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace automation {

using engine::Component;
using engine::SceneObject;
using engine::TypeInfo;

namespace {

Target fail(std::string error) {
    Target t;
    t.error = std::move(error);
    return t;
}

Target ofComponent(Component* c) {
    Target t;
    t.component = c;
    // A component without an object gives a Target that tests false although `component` is set,
    // since only `object` decides.
    t.object = c && c->hasObject() ? &c->object() : nullptr;
    return t;
}

Target ofObject(SceneObject* o) {
    Target t;
    t.object = o;
    return t;
}

Component* firstComponentOn(const SceneObject& object, const std::function<bool(const Component&)>& accept) {
    for (auto& c : object.components())
        if (!c->destroyed() && accept(*c)) return c.get();
    return nullptr;
}

// The predicate keeps a reference to `type`, so the TypeInfo must outlive it.
std::function<bool(const Component&)> isOfType(const TypeInfo& type) {
    return [&type](const Component& c) {
        const TypeInfo* t = c.type();
        return t && t->isA(type);
    };
}

}  // namespace

const TypeInfo* TargetResolver::componentType(std::string_view name, std::string& error) {
    const TypeInfo* t = engine::TypeRegistry::instance().find(name);
    if (!t)
        error = "unknown type '" + std::string(name) + "'";
    else if (t->category != TypeInfo::Category::Component)
        error = "'" + std::string(name) + "' is not a component type";
    else
        return t;
    return nullptr;
}

Component* TargetResolver::componentOn(const SceneObject& object, const TypeInfo& type) {
    return firstComponentOn(object, isOfType(type));
}

Component* TargetResolver::findComponent(const TypeInfo& type) const {
    return findComponentWhere(isOfType(type));
}

Component* TargetResolver::findComponentWhere(const std::function<bool(const Component&)>& accept) const {
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()}) {
        Component* found = nullptr;
        scene->forEachObject([&](SceneObject& o) {
            // The callback cannot stop the walk, so `!found` keeps the first match from being
            // replaced by later objects.
            if (!found && !o.destroyed()) found = firstComponentOn(o, accept);
        });
        if (found) return found;
    }
    return nullptr;
}

std::vector<Component*> TargetResolver::findComponents(const TypeInfo& type, const SceneObject* under) const {
    std::vector<Component*> found;
    auto visit = [&](SceneObject& o) {
        if (o.destroyed()) return;
        // `under` itself counts as well as its descendants.
        if (under && &o != under && !o.isChildOf(*under)) return;
        // Each object adds at most one entry, so two matching components on one object count once
        // and "#k" numbers objects, not components.
        if (Component* c = componentOn(o, type)) found.push_back(c);
    };
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()})
        scene->forEachObject(visit);
    return found;
}

SceneObject* TargetResolver::findObject(std::string_view path) const {
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()})
        if (SceneObject* o = scene->findPath(path); o && !o->destroyed()) return o;
    return nullptr;
}

Target TargetResolver::resolve(std::string_view text) const {
    if (text.empty()) return fail("empty target");
    if (text.front() == '@') return resolveTypeRef(text.substr(1));
    // "//NAME" may itself hold no ':'; a type suffix follows the last ':'.
    const std::size_t colon = text.rfind(':');
    // Splitting at the last colon turns "A:B:Type" into path "A:B" and type "Type".
    if (colon != std::string_view::npos)
        return resolvePathType(text.substr(0, colon), text.substr(colon + 1));
    if (SceneObject* o = findObject(text)) return ofObject(o);
    return fail("no object at '" + std::string(text) + "'");
}

Target TargetResolver::resolveTypeRef(std::string_view text) const {
    // For "Door#2.target" the head is "Door#2", the number "2" and the field "target". Without a
    // dot or hash, npos makes substr take the whole text.
    const std::size_t dot = text.find('.');
    std::string_view head = text.substr(0, dot);
    const std::size_t hash = head.find('#');
    std::string error;
    const TypeInfo* type = componentType(head.substr(0, hash), error);
    if (!type) return fail(error);
    Component* c = nullptr;
    if (hash == std::string_view::npos) {
        c = findComponent(*type);
        if (!c) return fail("no " + type->name + " component in the scene");
    } else {
        std::string_view number = head.substr(hash + 1);
        std::size_t k = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), k);
        // from_chars into an unsigned value refuses "-1" and reports overflow through `ec`; the
        // end check refuses trailing characters, as in "2x".
        if (number.empty() || ec != std::errc() || end != number.data() + number.size())
            return fail("'#" + std::string(number) + "' after @" + type->name +
                        " must be a whole number of at least 0");
        auto all = findComponents(*type);
        // With three holders, k may be 0 to 2; 3 gives the error with the count.
        if (k >= all.size())
            return fail("no " + type->name + " #" + std::to_string(k) + ": the scene holds " +
                        std::to_string(all.size()));
        c = all[k];
    }
    if (dot == std::string_view::npos) return ofComponent(c);
    return followField(*c, text.substr(dot + 1));
}

Target TargetResolver::resolvePathType(std::string_view path, std::string_view typeName) const {
    std::string error;
    // The type is checked before the path, so when both are wrong the message is about the type.
    const TypeInfo* type = componentType(typeName, error);
    if (!type) return fail(error);
    SceneObject* o = findObject(path);
    if (!o) return fail("no object at '" + std::string(path) + "'");
    if (Component* c = componentOn(*o, *type)) return ofComponent(c);
    return fail("'" + o->path() + "' has no " + type->name + " component");
}

Target TargetResolver::followField(Component& owner, std::string_view fieldName) const {
    const TypeInfo* type = owner.type();
    const engine::FieldInfo* f = type ? type->field(fieldName) : nullptr;
    if (!f) return fail(owner.describe() + " has no field '" + std::string(fieldName) + "'");
    if (f->kind != engine::FieldKind::ObjectRef && f->kind != engine::FieldKind::ComponentRef)
        return fail("field '" + std::string(fieldName) + "' of " + owner.describe() + " is a " +
                    f->kindName() + ", not a reference");
    void* instance = type->instance(owner);
    engine::Referable* target = nullptr;
    if (f->visitHandles) {
        // If several handles are visited, the last one is the target.
        f->visitHandles(instance, [&](engine::HandleBase& h) { target = h.raw(); });
    } else {
        // A reference read through accessors: follow the path text it reports.
        engine::Json value = f->get(instance);
        if (value.is_string()) {
            Target t = resolve(value.get<std::string>());
            // A text that fails to resolve drops its own error and ends in the "refers to nothing"
            // message below, as does a null handle.
            if (t) return t;
        }
    }
    if (auto* c = dynamic_cast<Component*>(target)) return ofComponent(c);
    if (auto* o = dynamic_cast<SceneObject*>(target)) return ofObject(o);
    return fail("field '" + std::string(fieldName) + "' of " + owner.describe() + " refers to nothing");
}

}  // namespace automation
