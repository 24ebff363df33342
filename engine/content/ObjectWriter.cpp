/*
 * Turns object trees back into the JSON that ObjectBuilder reads, leaving out much that equals a
 * default. objectToJson recurses through the children, componentToJson keeps the fields that
 * differ from a fresh component, and fieldJson replaces object and component handles with path
 * text. Those paths depend on names and sibling order, so they describe the tree as it stands
 * while it is written. No "template" or "overrides" keys are produced: an instance is written out
 * in full as plain objects.
 */
#include "engine/content/ObjectWriter.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// These characters have a meaning in a path: '#' starts an index, '/' separates segments and ':'
// introduces a component type.
bool plainSegment(const std::string& name) {
    return !name.empty() && name[0] != '#' && name.find('/') == std::string::npos &&
           name.find(':') == std::string::npos;
}

// The object's name, or "#k" when the name would find an earlier namesake or is not a plain segment.
template <class List>
std::string segment(const SceneObject& o, const List& siblings) {
    std::size_t index = 0;
    bool namesake = false;
    // Stops at the object itself, so only earlier siblings count. Of two children named "Crate" at
    // positions 0 and 1, the first is written as "Crate" and the second as "#1".
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &o) {
            index = i;
            break;
        }
        namesake = namesake || siblings[i]->name() == o.name();
    }
    return plainSegment(o.name()) && !namesake ? o.name() : "#" + std::to_string(index);
}

std::string rootSegment(const SceneObject& root) {
    if (root.scene()) return segment(root, root.scene()->roots());
    // A detached root has no siblings to be confused with, and "#0" is the form ObjectBuilder
    // accepts for a template root whatever its name.
    return plainSegment(root.name()) ? root.name() : "#0";
}

Json referenceJson(Referable* target, FieldKind kind) {
    if (kind == FieldKind::ObjectRef) {
        auto* o = dynamic_cast<SceneObject*>(target);
        return o ? Json(referencePath(*o)) : Json(nullptr);
    }
    // An empty handle, a target of another kind or a component without an object all become null.
    // Otherwise the text is like "Tank/Gun:Cannon", naming the component's actual type even if the
    // field accepts a base type.
    auto* c = dynamic_cast<Component*>(target);
    return c && c->hasObject() ? Json(referencePath(c->object()) + ":" + c->typeName()) : Json(nullptr);
}

// Euler angles come back from a rotation with float noise (9.999997 for 10); rounding them to a
// ten-thousandth of a degree keeps a saved file unchanged when it is loaded and saved again.
Json roundedAngles(const Json& angles) {
    Json out = Json::array();
    for (auto& a : angles) {
        double d = std::round(a.get<double>() * 1e4) / 1e4;
        // Rounding can reach a full turn: 359.99999 becomes 360, which is written as 0.
        if (d >= 360 || d == 0) d = d >= 360 ? d - 360 : 0;  // also turns -0 into 0
        out.push_back(d);
    }
    return out;
}

Json rotationJson(Quat q) {
    return roundedAngles(FieldTraits<Quat>::toJson(q));
}

bool isReference(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef;
}

// Scene references are read through the field's handles so the written path is unambiguous.
Json fieldJson(const FieldInfo& f, void* instance) {
    if (f.kind == FieldKind::Rotation) return roundedAngles(f.get(instance));
    if (f.kind == FieldKind::List && f.elementKind == FieldKind::Rotation) {
        Json out = Json::array();
        for (auto& e : f.get(instance)) out.push_back(roundedAngles(e));
        return out;
    }
    if (!f.visitHandles) return f.get(instance);
    if (isReference(f.kind)) {
        Json out = nullptr;
        f.visitHandles(instance, [&](HandleBase& h) { out = referenceJson(h.raw(), f.kind); });
        return out;
    }
    if (f.kind == FieldKind::List && isReference(f.elementKind)) {
        Json out = Json::array();
        f.visitHandles(instance,
                       [&](HandleBase& h) { out.push_back(referenceJson(h.raw(), f.elementKind)); });
        return out;
    }
    // Handles that are not scene references, neither single nor in a list, are left to the field's
    // own getter.
    return f.get(instance);
}

// The field values of a freshly made component of the type, made once per type.
const Json& defaultFields(const TypeInfo& t) {
    // One cache per thread, so no lock is needed. The returned reference stays valid as the map
    // grows, because unordered_map does not move its elements when it rehashes.
    thread_local std::unordered_map<const TypeInfo*, Json> cache;
    auto [it, added] = cache.try_emplace(&t, Json::object());
    Json& fields = it->second;  // a structured binding cannot be captured by every compiler we build with
    // A type without a factory keeps an empty object here, so componentToJson finds no defaults
    // for it and writes every field.
    if (added && t.createComponent) {
        std::unique_ptr<Component> fresh = t.createComponent();
        t.forEachField([&](const FieldInfo& f) { fields[f.name] = fieldJson(f, t.instance(*fresh)); });
    }
    return fields;
}

Json vec3(Vec3 v) {
    return FieldTraits<Vec3>::toJson(v);
}

}  // namespace

std::string referencePath(const SceneObject& object) {
    if (!object.parent()) return rootSegment(object);
    return referencePath(*object.parent()) + "/" + segment(object, object.parent()->children());
}

Json componentToJson(const Component& component) {
    Json out = Json::object();
    const TypeInfo* t = component.type();
    out["type"] = component.typeName();
    if (!component.enabled()) out["enabled"] = false;
    // Without type information the fields cannot be listed, so just the type name and a false
    // "enabled" are written.
    if (!t) return out;
    auto& c = const_cast<Component&>(component);  // field accessors take a mutable instance
    const Json& defaults = defaultFields(*t);
    Json fields = Json::object();
    t->forEachField([&](const FieldInfo& f) {
        Json value = fieldJson(f, t->instance(c));
        // Both sides went through fieldJson, so rotations are compared after rounding. A field
        // left out gets its value from the component's code on loading, so changing a default
        // there also changes what existing files mean.
        if (auto d = defaults.find(f.name); d != defaults.end() && *d == value) return;
        fields[f.name] = std::move(value);
    });
    if (!fields.empty()) out["fields"] = std::move(fields);
    return out;
}

Json objectToJson(const SceneObject& object) {
    Json out = Json::object();
    out["name"] = object.name();
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (!object.activeSelf()) out["active"] = false;
    if (object.localPosition() != Vec3::zero()) out["position"] = vec3(object.localPosition());
    // Compared after rounding, so a leftover of 0.00003 degrees counts as no rotation and is left
    // out.
    if (Json r = rotationJson(object.localRotation()); r != Json::array({0.0, 0.0, 0.0})) out["rotation"] = r;
    if (object.localScale() != Vec3::one()) out["scale"] = vec3(object.localScale());
    if (!object.components().empty()) {
        Json list = Json::array();
        for (auto& c : object.components())
            if (!c->destroyed()) list.push_back(componentToJson(*c));
        out["components"] = std::move(list);
    }
    if (object.childCount()) {
        Json list = Json::array();
        for (auto& ch : object.children()) list.push_back(objectToJson(*ch));
        out["children"] = std::move(list);
    }
    return out;
}

Json sceneToJson(const Scene& scene) {
    Json list = Json::array();
    for (auto& r : scene.roots())
        if (!r->destroyed()) list.push_back(objectToJson(*r));
    // A single pair that starts with a string makes the JSON library build an object here, not a
    // nested list.
    return Json{{"objects", std::move(list)}};
}

Json templateToJson(const SceneObject& root) {
    return Json{{"object", objectToJson(root)}};
}

}  // namespace engine
