/*
 * Answers questions about registered types and converts field values to and from JSON. Lookups go
 * through the single TypeRegistry, and a TypeInfo reaches inherited fields and operations by
 * following its base pointers. The fromJson functions share one convention: an empty string means
 * success, other text is the error to show, and the target keeps its old value on failure.
 * Vector-like values pass through vecToJson and vecFromJson, while object references are written
 * as paths and resolved again through a RefResolver.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

const TypeInfo* findType(std::type_index type) {
    return TypeRegistry::instance().find(type);
}

// Falls back to the compiler's name for unregistered types, cut to its last part: engine::Door
// gives "Door".
std::string typeNameOf(std::type_index type) {
    if (const TypeInfo* t = TypeRegistry::instance().find(type)) return t->name;
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : type.name();
    auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Int:
            return "integer";
        case FieldKind::Float:
            return "number";
        case FieldKind::Bool:
            return "boolean";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector3";
        case FieldKind::Vec4:
            return "vector4";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Rotation:
            return "rotation";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::AssetRef:
            return "asset reference";
        case FieldKind::List:
            return "list";
    }
    // Reached just by a value outside the enumeration; having no default case lets the compiler
    // warn when a new kind is not handled.
    return "?";
}

std::string FieldInfo::kindName() const {
    if (kind == FieldKind::List) return std::string("list of ") + fieldKindName(elementKind);
    return fieldKindName(kind);
}

std::optional<int> EnumInfo::valueOf(std::string_view n) const {
    for (auto& [name, v] : values)
        if (name == n) return v;
    return std::nullopt;
}

const std::string* EnumInfo::nameOf(int v) const {
    for (auto& [name, value] : values)
        if (value == v) return &name;
    return nullptr;
}

// Searches from the derived type upwards, so a field redeclared in a derived type hides the base's
// field of that name. Null when no type in the chain has it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& op : t->operations)
            if (op.name == n) return &op;
    return nullptr;
}

void TypeInfo::forEachOperation(const std::function<void(const OperationInfo&)>& fn) const {
    // Base operations come first, so the order runs from the root type down. Unlike operation(),
    // this doesn't hide names declared twice.
    if (base) base->forEachOperation(fn);
    for (auto& op : operations) fn(op);
}

// Builds text such as "open(speed: number, mode: DoorMode)"; an enumeration parameter shows its
// own type name instead of the generic kind.
std::string OperationInfo::signature() const {
    std::string s = name + "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        s += (i ? ", " : "") + p.name + ": " + (p.enumInfo ? p.enumInfo->name : fieldKindName(p.kind));
    }
    return s + ")";
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->forEachField(fn);
    for (auto& f : fields) fn(f);
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Compares addresses, not names, so both sides must be the registry's own TypeInfo objects. A
    // type counts as being itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so code that runs during static initialisation can already reach it,
    // whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::findEnum(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [_, t] : byType_) out.push_back(t.get());
    // Sorted by name because the map is keyed by type_index, whose order says nothing about names
    // and may differ between runs.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

namespace detail {

Json vecToJson(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
}

std::string floatRangeError() {
    return "expected a number from -3.4028235e38 to 3.4028235e38";
}

// Checks the length, then the types, then the ranges, and writes to out last, so a bad element
// can't leave it half changed.
std::string vecFromJson(float* out, int n, const Json& v) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        return "expected a list of " + std::to_string(n) + " numbers";
    for (int i = 0; i < n; ++i)
        if (!v[static_cast<std::size_t>(i)].is_number())
            return "expected a list of " + std::to_string(n) + " numbers";
    for (int i = 0; i < n; ++i) {
        const double d = v[static_cast<std::size_t>(i)].get<double>();
        // Tested as a double, before narrowing, because a value such as 1e39 doesn't fit a float.
        // For [0, 1e39, 0] the error starts with "[1]: ".
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return "[" + std::to_string(i) + "]: " + floatRangeError();
    }
    for (int i = 0; i < n; ++i) out[i] = v[static_cast<std::size_t>(i)].get<float>();
    return {};
}

// Gives the object's path, a colon and the type name, such as "Canvas/Panel:Button"; null when
// there is no component or it is not on an object.
Json componentRefToJson(const Component* c) {
    if (!c || !c->hasObject()) return nullptr;
    return c->object().path() + ":" + c->typeName();
}

}  // namespace detail

std::string FieldTraits<Color>::fromJson(Color& out, const Json& v, RefResolver&) {
    if (v.is_array() && v.size() == 3) {
        float rgb[3];
        std::string err = detail::vecFromJson(rgb, 3, v);
        if (!err.empty()) return "expected a colour [r, g, b] or [r, g, b, a]";
        // Three numbers mean an opaque colour: alpha becomes 1 instead of keeping the value out
        // had before.
        out = {rgb[0], rgb[1], rgb[2], 1};
        return {};
    }
    // Reads four floats starting at r, so Color must keep r, g, b and a adjacent and in that
    // order.
    if (!detail::vecFromJson(&out.r, 4, v).empty()) return "expected a colour [r, g, b] or [r, g, b, a]";
    return {};
}

// Written as Euler angles, the same form fromJson() takes, rather than as quaternion components.
Json FieldTraits<Quat>::toJson(const Quat& q) {
    Vec3 e = q.eulerAngles();
    return detail::vecToJson(&e.x, 3);
}

std::string FieldTraits<Quat>::fromJson(Quat& out, const Json& v, RefResolver&) {
    Vec3 e;
    std::string err = detail::vecFromJson(&e.x, 3, v);
    // Replaces the helper's message, since "a list of 3 numbers" wouldn't tell the user that
    // degrees are expected.
    if (!err.empty()) return "expected Euler angles [x, y, z] in degrees";
    out = Quat::euler(e);
    return {};
}

Json FieldTraits<Handle<SceneObject>>::toJson(const Handle<SceneObject>& h) {
    return h ? Json(h->path()) : Json(nullptr);
}

std::string FieldTraits<Handle<SceneObject>>::fromJson(Handle<SceneObject>& out, const Json& v,
                                                       RefResolver& r) {
    if (v.is_null()) {
        // Null is a valid value that clears the reference, unlike a path that can't be resolved,
        // which is an error and leaves out as it was.
        out.reset();
        return {};
    }
    if (!v.is_string()) return "expected an object path (a string) or null";
    std::string err;
    SceneObject* o = r.object(v.get<std::string>(), err);
    // The resolver has to fill err when it returns null, because an empty string would read as
    // success.
    if (!o) return err;
    out = Handle<SceneObject>(o);
    return {};
}

}  // namespace engine
