/*
 * Reads and writes a material's named properties, compares looks and converts materials to and
 * from JSON. The main texture's names lead to its own field, while other textures and floats live
 * in small lists searched from the front. The JSON code walks the fields that reflect() registers,
 * so a field added there is saved and loaded with no further change. Readers return an empty
 * string on success and an error text otherwise.
 */
#include "engine/presentation/Material.h"

#include <algorithm>
#include <memory>

#include "engine/presentation/MaterialFields.h"

namespace engine {

// A main texture name is answered from mainTexture alone, even if the list has an entry so named.
// An unknown name gives an empty string, the same as a texture set to none.
std::string Material::texture(std::string_view name) const {
    if (isMainTextureName(name)) return mainTexture;
    for (auto& t : textures)
        if (t.name == name) return t.texture;
    return {};
}

// Overwrites the first entry of that name or appends one, so repeated calls add no duplicates.
// Setting an empty texture keeps the entry.
void Material::setTexture(std::string_view name, std::string tex) {
    if (isMainTextureName(name)) {
        mainTexture = std::move(tex);
        return;
    }
    for (auto& t : textures)
        if (t.name == name) {
            t.texture = std::move(tex);
            return;
        }
    textures.push_back({std::string(name), std::move(tex)});
}

bool Material::hasFloat(std::string_view name) const {
    return std::any_of(floats.begin(), floats.end(), [&](const NamedFloat& f) { return f.name == name; });
}

// The fallback is for a missing name only; a stored 0 is returned as 0. Use hasFloat() to tell the
// two apart.
float Material::getFloat(std::string_view name, float fallback) const {
    for (auto& f : floats)
        if (f.name == name) return f.value;
    return fallback;
}

void Material::setFloat(std::string_view name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({std::string(name), value});
}

// The asset id is left out, so two materials with different ids can match. Lists compare in order:
// the same floats added in another order count as a different look.
bool Material::sameLook(const Material& o) const {
    return color == o.color && mainTexture == o.mainTexture && mainTextureOffset == o.mainTextureOffset &&
           mainTextureScale == o.mainTextureScale && textures == o.textures && floats == o.floats;
}

void Material::reflect(TypeBuilder<Material>& t) {
    t.field("color", &Material::color)
        .field("mainTexture", &Material::mainTexture)
        .field("mainTextureOffset", &Material::mainTextureOffset)
        .field("mainTextureScale", &Material::mainTextureScale)
        .field("textures", &Material::textures)
        .field("floats", &Material::floats);
}

// Each presence test comes before the read of that key, since a const Json must not be indexed by
// a missing one. On error `out` is untouched.
std::string FieldTraits<NamedFloat>::fromJson(NamedFloat& out, const Json& v, RefResolver&) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || !v.contains("value") ||
        !v["value"].is_number())
        return "expected {\"name\": string, \"value\": number}";
    out = {v["name"].get<std::string>(), v["value"].get<float>()};
    return {};
}

std::string FieldTraits<NamedTexture>::fromJson(NamedTexture& out, const Json& v, RefResolver&) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || !v.contains("texture") ||
        !v["texture"].is_string())
        return "expected {\"name\": string, \"texture\": string}";
    out = {v["name"].get<std::string>(), v["texture"].get<std::string>()};
    return {};
}

namespace {
const TypeInfo& materialType() {
    // Registering is idempotent, so a material field works even before the module's types are in.
    return TypeRegistry::instance().add<Material, Asset>("Material");
}
}  // namespace

Json FieldTraits<Material>::toJson(const Material& m) {
    Json out = Json::object();
    // The id is not a registered field, so it is written here and read back by its own branch in
    // fromJson.
    if (!m.id().empty()) out["id"] = m.id();
    materialType().forEachField([&](const FieldInfo& f) { out[f.name] = f.get(&m); });
    return out;
}

std::string FieldTraits<Material>::fromJson(Material& out, const Json& v, RefResolver& r) {
    if (v.is_string()) {
        std::string err;
        auto asset =
            std::dynamic_pointer_cast<Material>(r.asset(v.get<std::string>(), typeid(Material), err));
        // The cast also fails for an asset of another type; the resolver's own error is preferred
        // when it gave one.
        if (!asset) return err.empty() ? "'" + v.get<std::string>() + "' is not a Material asset" : err;
        out = *asset;
        return {};
    }
    if (!v.is_object()) return "expected a material (an object of material fields) or a Material asset id";
    // Filled aside and moved to `out` only at the end, so a bad field leaves the old material
    // whole. Fields missing from the JSON get the defaults, not the values `out` had.
    Material m;
    const TypeInfo& type = materialType();
    for (auto& [key, value] : v.items()) {
        if (key == "id") {
            if (!value.is_string()) return "id: expected a string";
            m.setId(value.get<std::string>());
            continue;
        }
        const FieldInfo* f = type.field(key);
        if (!f) return "unknown material field '" + key + "'";
        std::string err = f->set(&m, value, r);
        // The key goes in front so the message shows where loading failed, as in "color: ..." for
        // a bad colour.
        if (!err.empty()) return key + ": " + err;
    }
    out = std::move(m);
    return {};
}

}  // namespace engine
