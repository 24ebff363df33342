/*
 * Turns C++ member pointers into type-erased accessors that move values between objects and JSON.
 * `add` creates a `TypeInfo` and, if the class has a matching `reflect`, runs it with a
 * `TypeBuilder`, which picks a `FieldTraits` for each member at compile time and stores closures
 * over it in the record. A reader later finds the `TypeInfo`, gets a `void*` from `instance`, and
 * hands it to those closures, which cast it back to the declaring class. Order matters: enums go
 * in before the fields that use them, base classes before derived ones, and `add` before `extend`.
 * Conversion failures travel as text, with an empty string meaning success.
 */
#pragma once
// The one place a class declares its fields. The content loader, the automation protocol, the
// cloning of templates and the developer tuning page all read fields through this registry, by
// the code's own field names, as JSON values.
//
//   class Spinner : public engine::Component {
//   public:
//       float speed = 90;
//       engine::Handle<engine::SceneObject> target;
//       static void reflect(engine::TypeBuilder<Spinner>& t) { t.field("speed", &Spinner::speed)
//                                                                .field("target", &Spinner::target); }
//   };
//   engine::TypeRegistry::instance().add<Spinner, engine::Component>("Spinner");
//
// Operations (public member functions a tester may call by name) are registered beside the
// fields, with their parameters' names; arguments and results use the same JSON forms as fields:
//
//   r.extend<Spinner>().operation("SpinTo", &Spinner::SpinTo, {"degrees", "seconds"});
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class SceneObject;

// The kind is fixed at compile time by the `FieldTraits` of the C++ type. `List` says only that
// the field is a vector; what it holds is told by `elementKind`. For a vector of vectors of int
// both are `List`, and the inner Int is not recorded.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Rotation,
    ObjectRef,
    ComponentRef,
    AssetRef,
    List
};

const char* fieldKindName(FieldKind k);

// `values` keeps the order given at registration, which is also the order of names in the
// "expected one of" message. A null from `nameOf` or an empty result from `valueOf` is how the
// enum traits learn that there is no match.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    std::optional<int> valueOf(std::string_view n) const;
    const std::string* nameOf(int v) const;
};

// Turns the text form of a reference (an object path, "path:Type", an asset id) into its target.
// Each returns null and fills `error` when the target is missing or of the wrong type.
class RefResolver {
  public:
    virtual ~RefResolver() = default;
    // An implementation that returns null must leave text in `error`: the traits pass that text on
    // as their own result, where an empty string would read as success.
    virtual SceneObject* object(const std::string& path, std::string& error) = 0;
    virtual Component* component(const std::string& path, std::type_index type, std::string& error) = 0;
    virtual std::shared_ptr<Asset> asset(const std::string& id, std::type_index type, std::string& error) = 0;
};

// The `void*` given to these functions must be the address of the class that declared the field,
// since they cast it back without any adjustment.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Stays `Int` for a field that is not a list, so it means something only when `kind` is
    // `List`.
    FieldKind elementKind = FieldKind::Int;  // for lists
    // Set for component and asset references, and for lists of them from the element type. Object
    // references leave it as void, because their target is always a `SceneObject`.
    std::type_index refType = typeid(void);  // the referenced C++ type, for references
    // Looked up once, when the field is declared, so it stays null for an enum registered later.
    // The enum traits repeat the lookup at each conversion and do see the later entry.
    const EnumInfo* enumInfo = nullptr;
    std::function<Json(const void*)> get;
    // Returns "" on success, else what was expected.
    std::function<std::string(void*, const Json&, RefResolver&)> set;
    // Visits every scene handle held by the field (for remapping cloned references); may be empty.
    std::function<void(void*, const std::function<void(HandleBase&)>&)> visitHandles;
    std::string kindName() const;
};

// A member function callable by name. `invoke` takes exactly params.size() arguments; it returns
// the result as JSON (null for none), or fills `error` with the first argument that does not fit.
struct OperationInfo {
    struct Param {
        std::string name;
        FieldKind kind = FieldKind::Int;
        const EnumInfo* enumInfo = nullptr;
    };
    std::string name;
    std::vector<Param> params;
    // A void operation and a failed one both return JSON null, so `error` is what tells them
    // apart. With no parameters nothing writes to `error`, so the caller should pass it in empty.
    std::function<Json(void*, const std::vector<Json>&, RefResolver&, std::string& error)> invoke;
    // "CreateBall(ballLevel: BallLevels, xPos: number)" (an enumeration by its registered name),
    // for messages and listings.
    std::string signature() const;
};

// One record per registered class, holding just what that class declares itself; inherited members
// are reached through `base`. `Plain` covers a class derived from neither `Component` nor `Asset`,
// which gets no factories and no instance conversion.
struct TypeInfo {
    enum class Category { Component, Asset, Plain };
    std::string name;
    std::type_index cppType = typeid(void);
    // Null when no base was named, or when the base was not yet registered at the time of `add`.
    const TypeInfo* base = nullptr;
    Category category = Category::Plain;
    // Declaring another field may move the elements, so a pointer into this vector should not be
    // kept across later `field` or `property` calls.
    std::vector<FieldInfo> fields;          // this class's own fields; see forEachField
    std::vector<OperationInfo> operations;  // this class's own operations; see operation
    // Empty for an abstract class or one without a default constructor, and calling an empty
    // `std::function` throws, so test it first. `cloneComponent` depends on the copy constructor
    // in the same way.
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::unique_ptr<Component>(const Component&)> cloneComponent;
    std::function<std::shared_ptr<Asset>()> createAsset;
    // The instance pointer the field accessors expect, from a component or asset of this type.
    void* (*fromComponent)(Component*) = nullptr;
    void* (*fromAsset)(Asset*) = nullptr;
    // Yields null when the type belongs to the other category: an asset type has no
    // `fromComponent`.
    void* instance(Component& c) const { return fromComponent ? fromComponent(&c) : nullptr; }
    void* instance(Asset& a) const { return fromAsset ? fromAsset(&a) : nullptr; }

    const FieldInfo* field(std::string_view n) const;          // searches the base classes too
    const OperationInfo* operation(std::string_view n) const;  // the nearest class's, bases too
    void forEachOperation(const std::function<void(const OperationInfo&)>& fn) const;  // bases first
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;          // bases first
    bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();

    template <class T, class Base = void>
    TypeInfo& add(std::string name);
    // A builder over the registered type T, to add operations (or fields) from another file.
    template <class T>
    TypeBuilder<T> extend();

    // The first registration of `E` wins. A later call with another name or other values drops
    // them and returns the existing entry, so pointers held in `enumInfo` keep their meaning.
    template <class E>
    const EnumInfo& addEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
        auto& slot = enums_[std::type_index(typeid(E))];
        if (!slot) slot = std::make_unique<EnumInfo>(EnumInfo{std::move(name), std::move(values)});
        return *slot;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index t) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    const EnumInfo* findEnum(std::type_index t) const;
    std::vector<const TypeInfo*> all() const;

  private:
    // Owns the records. Each sits in its own allocation, so the raw pointers in `byName_` and
    // `base`, and the reference inside a `TypeBuilder`, stay valid while the table grows.
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    // Points into `byType_` without owning. If two classes are added under one name, the name
    // leads to the later one, while both can still be found by type.
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

// ---- Field traits: how each C++ field type maps to JSON ----

template <class T, class = void>
struct FieldTraits;  // unsupported field type: a compile error names it

namespace detail {
std::string floatRangeError();
// The callers pass the address of a struct's first float and a count, so the order in which the
// components are declared is the order of the JSON values.
Json vecToJson(const float* v, int n);
std::string vecFromJson(float* out, int n, const Json& v);
}  // namespace detail

// Whole numbers written as floats are accepted: 3.0 becomes 3, while 2.5 is refused. `bool` is
// integral in C++ too and is left to its own traits below.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Json toJson(const T& v) { return v; }
    static std::string fromJson(T& out, const Json& v, RefResolver&) {
        if (!v.is_number()) return "expected an integer";
        // Checked in double, which holds every value of the integer types a field may have well
        // enough to tell in range from out of it; a value that does not fit is refused, not wrapped.
        const double d = v.is_number_unsigned()  ? static_cast<double>(v.get<std::uint64_t>())
                         : v.is_number_integer() ? static_cast<double>(v.get<std::int64_t>())
                                                 : v.get<double>();
        // An infinity is a number beyond the range, reported as such below.
        if (v.is_number_float() && (std::isnan(d) || (std::isfinite(d) && d != std::floor(d))))
            return "expected an integer";
        // NaN has to be gone by this point, as it compares false with both limits and would pass.
        // For a `uint8_t` field, 300 exceeds 255 and gives "expected an integer from 0 to 255".
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            return "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        // Integers are read again from their 64-bit form instead of from `d`, because a double is
        // exact only up to 2^53: 9007199254740993 would come out as 9007199254740992. Unsigned is
        // asked first, since `is_number_integer` is true for unsigned values as well.
        out = v.is_number_unsigned()  ? static_cast<T>(v.get<std::uint64_t>())
              : v.is_number_integer() ? static_cast<T>(v.get<std::int64_t>())
                                      : static_cast<T>(d);
        return {};
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Json toJson(const T& v) { return v; }
    static std::string fromJson(T& out, const Json& v, RefResolver&) {
        if (!v.is_number()) return "expected a number";
        // A value beyond the type's range would read back as infinity (and be written out as null).
        const double d = v.get<double>();
        // For a float field 1e39 is refused, the largest float being about 3.4e38. Loss of
        // precision is accepted, so 0.1 is stored as the nearest float.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return detail::floatRangeError();
        out = static_cast<T>(d);
        return {};
    }
};

template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static Json toJson(const bool& v) { return v; }
    static std::string fromJson(bool& out, const Json& v, RefResolver&) {
        // Numbers are not converted: 0 and 1 are refused here.
        if (!v.is_boolean()) return "expected true or false";
        out = v.get<bool>();
        return {};
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static Json toJson(const std::string& v) { return v; }
    static std::string fromJson(std::string& out, const Json& v, RefResolver&) {
        if (!v.is_string()) return "expected a string";
        out = v.get<std::string>();
        return {};
    }
};

// Values are written by name where one is registered and as a number otherwise. Reading accepts
// both forms, so a value without a name still survives a round trip.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static const EnumInfo* info() { return TypeRegistry::instance().findEnum(typeid(T)); }
    static Json toJson(const T& v) {
        const EnumInfo* e = info();
        const std::string* n = e ? e->nameOf(static_cast<int>(v)) : nullptr;
        if (n) return *n;
        return static_cast<int>(v);
    }
    static std::string fromJson(T& out, const Json& v, RefResolver&) {
        const EnumInfo* e = info();
        // Any number that fits an int is taken, whether or not a name belongs to it. The separate
        // unsigned test is needed because reading a huge unsigned value as `int64_t` wraps:
        // 18446744073709551615 turns into -1 and would pass the first two comparisons.
        if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
            !(v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max())) {
            out = static_cast<T>(v.get<int>());
            return {};
        }
        if (v.is_string() && e) {
            if (auto x = e->valueOf(v.get<std::string>())) {
                out = static_cast<T>(*x);
                return {};
            }
        }
        // Reached for an unknown name, a number out of range, a float such as 1.0 and every other
        // JSON type, so all of them get the same list of names.
        std::string names;
        if (e)
            for (auto& [n, _] : e->values) names += (names.empty() ? "" : ", ") + n;
        return "expected one of: " + names;
    }
};

#define JP_VEC_TRAITS(Type, Kind, N)                                             \
    template <>                                                                  \
    struct FieldTraits<Type> {                                                   \
        static constexpr FieldKind kind = FieldKind::Kind;                       \
        static Json toJson(const Type& v) { return detail::vecToJson(&v.x, N); } \
        static std::string fromJson(Type& out, const Json& v, RefResolver&) {    \
            return detail::vecFromJson(&out.x, N, v);                            \
        }                                                                        \
    };
// The first argument is the C++ type, the second the `FieldKind` enumerator, the third the number
// of floats starting at `x`. The last must match the struct, as nothing else limits how far the
// helpers go.
JP_VEC_TRAITS(Vec2, Vec2, 2)
JP_VEC_TRAITS(Vec3, Vec3, 3)
JP_VEC_TRAITS(Vec4, Vec4, 4)
#undef JP_VEC_TRAITS

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static Json toJson(const Color& v) { return detail::vecToJson(&v.r, 4); }
    static std::string fromJson(Color& out, const Json& v, RefResolver&);
};

template <>
struct FieldTraits<Quat> {  // as Euler angles in degrees
    static constexpr FieldKind kind = FieldKind::Rotation;
    static Json toJson(const Quat& q);
    static std::string fromJson(Quat& out, const Json& v, RefResolver&);
};

template <>
struct FieldTraits<Handle<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static Json toJson(const Handle<SceneObject>& h);
    static std::string fromJson(Handle<SceneObject>& out, const Json& v, RefResolver& r);
    // The presence of this function is what `HasVisit` detects. Without it the builder would leave
    // `visitHandles` empty, and a cloned object's handles could not be remapped.
    static void visit(Handle<SceneObject>& h, const std::function<void(HandleBase&)>& fn) { fn(h); }
};

namespace detail {
Json componentRefToJson(const Component* c);
}

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    static Json toJson(const Handle<T>& h) { return detail::componentRefToJson(h.get()); }
    // JSON null clears the handle. A string is resolved against the handle's declared type, and
    // when the resolver finds nothing its message is returned and the old handle is kept.
    static std::string fromJson(Handle<T>& out, const Json& v, RefResolver& r) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return "expected an object path (a string) or null";
        std::string err;
        Component* c = r.component(v.get<std::string>(), typeid(T), err);
        if (!c) return err;
        out = Handle<T>(dynamic_cast<T*>(c));
        return {};
    }
    static void visit(Handle<T>& h, const std::function<void(HandleBase&)>& fn) { fn(h); }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    // Only the id is written, not the asset's content; an empty pointer becomes JSON null, which
    // `fromJson` takes back as empty.
    static Json toJson(const std::shared_ptr<T>& a) { return a ? Json(a->id()) : Json(nullptr); }
    static std::string fromJson(std::shared_ptr<T>& out, const Json& v, RefResolver& r) {
        if (v.is_null()) {
            out.reset();
            return {};
        }
        if (!v.is_string()) return "expected an asset id (a string) or null";
        std::string err;
        auto a = r.asset(v.get<std::string>(), typeid(T), err);
        if (!a) return err;
        // The resolver hands back a base pointer, so it is narrowed here; the result shares
        // ownership with `a`.
        out = std::dynamic_pointer_cast<T>(a);
        if (!out) return "asset '" + v.get<std::string>() + "' is not of the expected type";
        return {};
    }
};

// True when the traits of `T` have a `visit`, which the handle traits do and the list traits do
// not. The builder therefore looks at a list's element type itself, one level deep.
template <class T, class = void>
struct HasVisit : std::false_type {};
template <class T>
struct HasVisit<T, std::void_t<decltype(&FieldTraits<T>::visit)>> : std::true_type {};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr FieldKind elementKind = FieldTraits<E>::kind;
    static Json toJson(const std::vector<E>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<E>::toJson(e));
        return a;
    }
    static std::string fromJson(std::vector<E>& out, const Json& v, RefResolver& r) {
        if (!v.is_array()) return "expected a list";
        // Elements are converted into a temporary, so one bad element leaves the existing list as
        // it was. If the third element of a float list is a string, the result is "[2]: expected a
        // number". The element type must be default constructible.
        std::vector<E> tmp(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string err = FieldTraits<E>::fromJson(tmp[i], v[i], r);
            if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
        }
        out = std::move(tmp);
        return {};
    }
};

// ---- TypeBuilder ----

template <class T>
class TypeBuilder {
  public:
    // Holds a reference to the registry's own record, so each declaration takes effect at once and
    // there is no closing step.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        using Tr = FieldTraits<F>;
        // The closures capture only the member pointer, not an object, so one `FieldInfo` serves
        // every instance of `T`.
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Tr::kind;
        if constexpr (Tr::kind == FieldKind::List) f.elementKind = Tr::elementKind;
        fillRefInfo<F>(f);
        f.get = [member](const void* o) { return Tr::toJson(static_cast<const T*>(o)->*member); };
        f.set = [member](void* o, const Json& v, RefResolver& r) {
            return Tr::fromJson(static_cast<T*>(o)->*member, v, r);
        };
        // Three cases: a handle is visited directly, a list of handles element by element, and for
        // anything else the function stays empty and must be tested before use.
        if constexpr (HasVisit<F>::value) {
            f.visitHandles = [member](void* o, const std::function<void(HandleBase&)>& fn) {
                Tr::visit(static_cast<T*>(o)->*member, fn);
            };
        } else if constexpr (Tr::kind == FieldKind::List) {
            using E = typename F::value_type;
            if constexpr (HasVisit<E>::value) {
                f.visitHandles = [member](void* o, const std::function<void(HandleBase&)>& fn) {
                    for (auto& e : static_cast<T*>(o)->*member) FieldTraits<E>::visit(e, fn);
                };
            }
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read and written through accessors (for values whose change has side effects).
    template <class V>
    TypeBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        using F = std::decay_t<V>;
        using Tr = FieldTraits<F>;
        // Built like `field`, except that `visitHandles` stays empty for a property whatever its
        // type.
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Tr::kind;
        if constexpr (Tr::kind == FieldKind::List) f.elementKind = Tr::elementKind;
        fillRefInfo<F>(f);
        f.get = [getter](const void* o) { return Tr::toJson((static_cast<const T*>(o)->*getter)()); };
        f.set = [setter](void* o, const Json& v, RefResolver& r) {
            // The value is converted into a local first, so the setter and its side effects run
            // only for input that fits. The setter is called even when the new value equals the
            // old one.
            F tmp{};
            std::string err = Tr::fromJson(tmp, v, r);
            if (err.empty()) (static_cast<T*>(o)->*setter)(tmp);
            return err;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation: a member function whose parameters and result have field traits.
    template <class R, class... A>
    TypeBuilder& operation(std::string name, R (T::*fn)(A...), std::vector<std::string> paramNames = {}) {
        return addOperation<R, A...>(std::move(name), std::move(paramNames),
                                     [fn](T& o, std::decay_t<A>&... a) { return (o.*fn)(a...); });
    }
    // A pointer to a const member function is a distinct type and needs its own overload. Both
    // wrap the call in a lambda of the same shape, so `addOperation` need not know the difference.
    template <class R, class... A>
    TypeBuilder& operation(std::string name, R (T::*fn)(A...) const,
                           std::vector<std::string> paramNames = {}) {
        return addOperation<R, A...>(std::move(name), std::move(paramNames),
                                     [fn](T& o, std::decay_t<A>&... a) { return (o.*fn)(a...); });
    }

  private:
    template <class R, class... A, class Call>
    TypeBuilder& addOperation(std::string name, std::vector<std::string> paramNames, Call call) {
        OperationInfo op;
        op.name = std::move(name);
        op.params = {
            OperationInfo::Param{{}, FieldTraits<std::decay_t<A>>::kind, enumOf<std::decay_t<A>>()}...};
        // Missing names are filled in by position and surplus ones ignored: three parameters with
        // only "degrees" given become "degrees", "arg2" and "arg3".
        for (std::size_t i = 0; i < op.params.size(); ++i)
            op.params[i].name = i < paramNames.size() ? paramNames[i] : "arg" + std::to_string(i + 1);
        op.invoke = [call](void* o, const std::vector<Json>& args, RefResolver& r,
                           std::string& error) -> Json {
            // The arguments live here by value for the whole call, so a `const std::string&`
            // parameter can bind to its element. Each decayed parameter type must be default
            // constructible.
            std::tuple<std::decay_t<A>...> values;
            // The member function is not called unless every argument converts, so a bad second
            // argument cannot leave the operation half done.
            if (!readArgs(values, args, r, error, std::index_sequence_for<A...>{})) return nullptr;
            T& self = *static_cast<T*>(o);
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... v) { call(self, v...); }, values);
                return nullptr;
            } else {
                return FieldTraits<std::decay_t<R>>::toJson(
                    std::apply([&](auto&... v) { return call(self, v...); }, values));
            }
        };
        // Registering again (types are registered once per session) replaces, never duplicates.
        for (auto& existing : info_.operations)
            if (existing.name == op.name) {
                // The match is by name alone, so two C++ overloads need different registered
                // names; otherwise the second takes the place of the first.
                existing = std::move(op);
                return *this;
            }
        info_.operations.push_back(std::move(op));
        return *this;
    }
    // The fold over `&&` gives both the order and the early stop. For an operation without
    // parameters it is empty and yields true.
    template <class Tuple, std::size_t... I>
    static bool readArgs(Tuple& values, const std::vector<Json>& args, RefResolver& r, std::string& error,
                         std::index_sequence<I...>) {
        // Left to right, stopping at the first argument that does not fit.
        return (readArg<I>(std::get<I>(values), args, r, error) && ...);
    }
    template <std::size_t I, class V>
    static bool readArg(V& out, const std::vector<Json>& args, RefResolver& r, std::string& error) {
        // Each argument overwrites `error`, so text from an earlier use does not linger after a
        // success. Positions count from 1 in the message, as in "argument 2: expected a number".
        error = FieldTraits<V>::fromJson(out, args[I], r);
        if (!error.empty()) error = "argument " + std::to_string(I + 1) + ": " + error;
        return error.empty();
    }
    template <class F>
    static const EnumInfo* enumOf() {
        if constexpr (std::is_enum_v<F>)
            return TypeRegistry::instance().findEnum(typeid(F));
        else
            return nullptr;
    }
    // Lists recurse into their element type, so a vector of `shared_ptr<T>` records `T` as
    // `refType`, and a vector of enums gets the enum's `enumInfo`.
    template <class F>
    static void fillRefInfo(FieldInfo& f) {
        if constexpr (std::is_enum_v<F>) f.enumInfo = TypeRegistry::instance().findEnum(typeid(F));
        if constexpr (Tr<F>::kind == FieldKind::ComponentRef || Tr<F>::kind == FieldKind::AssetRef)
            f.refType = typeid(typename F::element_type);
        if constexpr (Tr<F>::kind == FieldKind::List) fillRefInfo<typename F::value_type>(f);
    }
    template <class F>
    using Tr = FieldTraits<F>;
    TypeInfo& info_;
};

// Asks whether `T::reflect` accepts a `TypeBuilder<T>`, not merely whether it exists. A class that
// just inherits a `reflect` taking its base's builder gives false, so the base's fields are not
// declared a second time on the derived class.
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class T, class Base>
TypeInfo& TypeRegistry::add(std::string name) {
    auto& slot = byType_[std::type_index(typeid(T))];
    // A repeated `add` returns the existing record and ignores the new name; `reflect` does not
    // run again, so its fields are not appended twice.
    if (slot) return *slot;
    slot = std::make_unique<TypeInfo>();
    TypeInfo& info = *slot;
    info.name = name;
    info.cppType = typeid(T);
    // Looks among the types registered so far, so `Base` must be added first for inherited fields
    // to be reachable.
    if constexpr (!std::is_void_v<Base>) info.base = find(std::type_index(typeid(Base)));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.category = TypeInfo::Category::Component;
        // The cast has to go through `T*`: with multiple inheritance the `T` address can differ
        // from the `Component` address, and the accessors expect the former. Nothing checks that
        // `c` really is a `T`; that is up to the caller.
        info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T>) {
            if constexpr (std::is_default_constructible_v<T>)
                info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
            if constexpr (std::is_copy_constructible_v<T>)
                info.cloneComponent = [](const Component& c) {
                    // `c` should be exactly a `T`. Given an object of a class derived from `T`,
                    // this would copy only its `T` part, so cloning has to start from the record
                    // of the object's own type.
                    return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
                };
        }
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        info.category = TypeInfo::Category::Asset;
        info.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    // Both tables are filled before `reflect` runs, so code inside it can already look up `T`, and
    // a nested `add` of the same type returns this record.
    byName_[info.name] = &info;
    if constexpr (HasReflect<T>::value) {
        TypeBuilder<T> b(info);
        T::reflect(b);
    }
    return info;
}

template <class T>
TypeBuilder<T> TypeRegistry::extend() {
    auto it = byType_.find(std::type_index(typeid(T)));
    // Throwing makes a wrong start-up order show at once, instead of creating a record that lacks
    // its name, base and factories.
    if (it == byType_.end()) throw std::logic_error("extend: the type is not registered yet");
    return TypeBuilder<T>(*it->second);
}

}  // namespace engine
