#pragma once
// How material values read and write as registry fields (JSON), for the sources that register or
// load fields of these types; headers that only declare such fields need Material.h alone.
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Material.h"

namespace engine {

template <>
struct FieldTraits<NamedFloat> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Json toJson(const NamedFloat& v) { return Json{{"name", v.name}, {"value", v.value}}; }
    static std::string fromJson(NamedFloat& out, const Json& v, RefResolver&);
};

template <>
struct FieldTraits<NamedTexture> {
    static constexpr FieldKind kind = FieldKind::String;
    static Json toJson(const NamedTexture& v) { return Json{{"name", v.name}, {"texture", v.texture}}; }
    static std::string fromJson(NamedTexture& out, const Json& v, RefResolver&);
};

// A material field holds a copy. In JSON it is an object of the material's fields (missing ones keep
// their defaults), or the id of a Material asset to copy.
template <>
struct FieldTraits<Material> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static Json toJson(const Material& m);
    static std::string fromJson(Material& out, const Json& v, RefResolver& r);
};

}  // namespace engine
