// asset list [KIND], asset get NAME [FIELD], asset set NAME FIELD VALUE: the content's shared
// assets (tunable values, audio events, resource types) by id, read and changed as fields are.
#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/content/ContentLibrary.h"

namespace automation {

namespace {

const char* kAssetUsage = "asset list [KIND], asset get NAME [FIELD] or asset set NAME FIELD VALUE";

// Gives null when the session's scene source is not a ContentLibrary; asset tests for that before
// calling any of the operations.
engine::ContentLibrary* libraryOf(ScriptContext& c) {
    return dynamic_cast<engine::ContentLibrary*>(c.session().content().scenes.get());
}

// Relies on typeid seeing the asset's own class through the base reference. The result is null for
// a class that is not registered, so callers have to test it.
const engine::TypeInfo* typeOf(const engine::Asset& a) {
    return engine::TypeRegistry::instance().find(typeid(a));
}

std::string typeName(const engine::Asset& a) {
    const engine::TypeInfo* t = typeOf(a);
    return t ? t->name : "unregistered";
}

CommandResult list(engine::ContentLibrary& lib, const Args& a) {
    const engine::TypeInfo* kind = nullptr;
    // a[0] is the word `list` itself, so a size of 2 means that a KIND was given.
    if (a.size() == 2) {
        kind = engine::TypeRegistry::instance().find(a[1]);
        if (!kind || kind->category != engine::TypeInfo::Category::Asset)
            return CommandResult::failure("'" + a[1] + "' is not an asset type");
    }
    OJson out = OJson::array();
    for (const std::string& id : lib.assetIds()) {
        auto asset = lib.asset<engine::Asset>(id);
        const engine::TypeInfo* t = asset ? typeOf(*asset) : nullptr;
        // With a KIND, an id whose asset is absent or of an unregistered type is left out; without
        // one it is still listed, as `missing` or `unregistered`. Types derived from KIND match
        // too.
        if (kind && !(t && t->isA(*kind))) continue;
        out.push_back({{"id", id}, {"type", asset ? typeName(*asset) : "missing"}});
    }
    return CommandResult::success(out);
}

// The shared pointer keeps the asset alive while its field is read or written. A null `field`
// marks failure, and callers then report `error`.
struct AssetField {
    std::shared_ptr<engine::Asset> asset;
    const engine::FieldInfo* field = nullptr;
    std::string error;
};

AssetField fieldOf(engine::ContentLibrary& lib, const std::string& id, const std::string& name) {
    AssetField r;
    // findAsset writes its reason straight into r.error, so a failed lookup can be returned as it
    // is.
    r.asset = lib.findAsset(id, typeid(engine::Asset), r.error);
    if (!r.asset) return r;
    const engine::TypeInfo* t = typeOf(*r.asset);
    r.field = t ? t->field(name) : nullptr;
    if (!r.field) r.error = typeName(*r.asset) + " '" + id + "' has no field '" + name + "'";
    return r;
}

CommandResult assetGet(engine::ContentLibrary& lib, const Args& a) {
    // Three words mean that one field was named: `get NAME FIELD` returns the bare value, while
    // `get NAME` returns an object with id, type and fields.
    if (a.size() == 3) {
        AssetField f = fieldOf(lib, a[1], a[2]);
        if (!f.field) return CommandResult::failure(f.error);
        return CommandResult::success(tidyFloats(OJson(f.field->get(typeOf(*f.asset)->instance(*f.asset)))));
    }
    std::string error;
    auto asset = lib.findAsset(a[1], typeid(engine::Asset), error);
    if (!asset) return CommandResult::failure(error);
    OJson fields = OJson::object();
    // An asset of an unregistered type still succeeds, with an empty `fields` object.
    if (const engine::TypeInfo* t = typeOf(*asset)) {
        void* instance = t->instance(*asset);
        t->forEachField(
            [&](const engine::FieldInfo& f) { fields[f.name] = tidyFloats(OJson(f.get(instance))); });
    }
    return CommandResult::success(OJson{{"id", a[1]}, {"type", typeName(*asset)}, {"fields", fields}});
}

CommandResult assetSet(ScriptContext& c, engine::ContentLibrary& lib, const Args& a) {
    AssetField f = fieldOf(lib, a[1], a[2]);
    if (!f.field) return CommandResult::failure(f.error);
    std::string error;
    // The text is parsed according to the field's own kind before anything is written, so a value
    // that does not parse leaves the asset unchanged.
    auto value = argValue(a[3], f.field->kind, error);
    if (!value) return CommandResult::failure(error);
    // The asset is shared, so the new value is seen by whatever else holds the same object, not
    // just by this command.
    std::string problem = f.field->set(typeOf(*f.asset)->instance(*f.asset), *value, c.refs());
    if (!problem.empty())
        return CommandResult::failure("field '" + a[2] + "' of " + typeName(*f.asset) + " '" + a[1] +
                                      "': " + problem);
    f.asset->onLoaded();  // state derived from the tuned values follows the change
    return CommandResult::success();
}

CommandResult asset(ScriptContext& c, const Args& a) {
    engine::ContentLibrary* lib = libraryOf(c);
    const std::string& op = a[0];
    const std::size_t n = a.size();
    // The command table can only check the total of 1 to 4 words, so each operation's own count is
    // checked here. The operation word is included: `get NAME FIELD` has n == 3.
    const bool known =
        (op == "list" && n <= 2) || (op == "get" && (n == 2 || n == 3)) || (op == "set" && n == 4);
    if (!known) return CommandResult::failure(std::string("expected ") + kAssetUsage);
    // Tested after the usage check, so a mistyped command gets the usage message even when there
    // is no library.
    if (!lib) return CommandResult::failure("the session's content has no asset library");
    if (op == "list") return list(*lib, a);
    if (op == "get") return assetGet(*lib, a);
    return assetSet(c, *lib, a);
}

}  // namespace

void addAssetCommands(CommandTable& t) {
    t.add("asset", {1, 4, kAssetUsage, asset});
}

}  // namespace automation
