/*
 * Turns a variant folder into a build list, shared assets, cached templates and scenes built on
 * demand. load() reads the build list first, then creates all assets, then sets their fields
 * through a resolver that leads back into findAsset and findTemplate. Templates are built at the
 * first request and kept in a slot, whether they succeeded or failed. Scenes are not cached:
 * populate reads the file again at each call and hands the document to an ObjectBuilder, which
 * looks up assets and templates here. Errors of load() gather in errors_, those of a template in
 * its slot, and those of a scene go to the caller.
 */
#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/content/FieldText.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/model/ModelLibrary.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Needs at least one digit and nothing but digits after the prefix: "Level 12" passes, while
// "Level " and "Level 2b" do not.
bool isLevelName(std::string_view name) {
    constexpr std::string_view prefix = "Level ";
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const ContentErrors kNoErrors;

}  // namespace

// An asset that exists but whose fields are still to be set. `fields` points into a parsed
// document owned by load(), so an entry must not outlive that call; it is null when the asset gave
// no fields.
struct ContentLibrary::AssetEntry {
    std::shared_ptr<Asset> asset;
    const TypeInfo* type;
    const Json* fields;
    std::string file, where;
};

// The remembered result of building one template. `building` is true only while its builder runs,
// which is how a template that reaches itself through others is noticed.
struct ContentLibrary::TemplateSlot {
    std::shared_ptr<Template> tmpl;
    ContentErrors errors;
    bool building = false;
};

// Assets hold values and other assets; scene objects come and go with scenes, so an asset that
// named one would outlive it.
class ContentLibrary::AssetResolver : public RefResolver {
  public:
    explicit AssetResolver(ContentLibrary& lib) : lib_(lib) {}
    SceneObject* object(const std::string&, std::string& error) override {
        error = "an asset cannot refer to a scene object";
        return nullptr;
    }
    Component* component(const std::string&, std::type_index, std::string& error) override {
        error = "an asset cannot refer to a component";
        return nullptr;
    }
    std::shared_ptr<Asset> asset(const std::string& id, std::type_index type, std::string& error) override {
        // Templates live in their own map and are built on demand, so a field that holds one
        // cannot go through the asset map.
        if (type == std::type_index(typeid(Template))) return lib_.findTemplate(id, error);
        return lib_.findAsset(id, type, error);
    }

  private:
    ContentLibrary& lib_;
};

ContentLibrary::ContentLibrary(fs::path variantDir)
    : dir_(std::move(variantDir)), models_(std::make_unique<ModelLibrary>(dir_)) {}
ContentLibrary::~ContentLibrary() = default;

// The nested folder wins over a build.json in contentDir itself. When neither is found the nested
// path is still returned, so later errors name the place where the variant was expected.
fs::path ContentLibrary::variantDir(const fs::path& contentDir, const std::string& variant) {
    std::error_code ec;
    fs::path nested = contentDir / "games" / variant;
    if (fs::is_directory(nested, ec)) return nested;
    if (fs::exists(contentDir / "build.json", ec)) return contentDir;
    return nested;
}

void ContentLibrary::install(Runtime& runtime, std::shared_ptr<ContentLibrary> library) {
    // Copy the list before the move below empties `library`. The list is filled by load(), so load
    // first.
    runtime.setBuildList(library->buildList());
    runtime.setSceneSource(std::move(library));
}

void ContentLibrary::error(const fs::path& file, std::string where, std::string message) {
    errors_.push_back({file.string(), std::move(where), std::move(message)});
}

bool ContentLibrary::load() {
    errors_.clear();
    loadBuildList();
    std::vector<Json> docs;
    std::vector<fs::path> files;
    // The names come sorted, so when two files use one asset id, the file that sorts first keeps
    // it on every machine.
    for (auto& name : jsonFilesIn("assets")) {
        fs::path file = dir_ / "assets" / (name + ".json");
        if (auto doc = readJsonFile(file, errors_)) {
            docs.push_back(std::move(*doc));
            files.push_back(file);
        }
    }
    // Every asset exists before any field is set, so assets may name each other in any order.
    std::vector<AssetEntry> pending;
    // Starts only after `docs` is complete: entries keep pointers into these documents, and a
    // later push_back could reallocate the vector and leave them dangling.
    for (std::size_t i = 0; i < docs.size(); ++i) loadAssetFile(files[i], docs[i], pending);
    setAssetFields(pending);
    // Runs after the fields of all entries were tried, so an asset may look at another one here.
    // Entries with field errors are called too.
    for (auto& e : pending) e.asset->onLoaded();
    return errors_.empty();
}

// ---- Build list ----

void ContentLibrary::loadBuildList() {
    buildList_.clear();
    fs::path file = dir_ / "build.json";
    auto doc = readJsonFile(file, errors_);
    if (!doc) return;
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        error(file, "/scenes", "expected the list of scene names in build order");
        return;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "scenes") error(file, jsonPointer("", it.key()), "unknown key; expected: scenes");
    const Json& list = (*doc)["scenes"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = jsonPointer("/scenes", i);
        if (!list[i].is_string() || !isSafeFileId(list[i].get<std::string>())) {
            error(file, where,
                  "expected a scene name (a string without '/', '\\\\' or ':', not starting with '.')");
            continue;
        }
        std::string name = list[i].get<std::string>();
        std::error_code ec;
        // A missing file is reported but the name is still listed, so the order check below can
        // run.
        if (!fs::exists(scenePath(name), ec)) error(file, where, "no scene file scenes/" + name + ".json");
        buildList_.push_back(name);
    }
    // A skipped entry would shift the later names, and the order errors would then point at the
    // wrong index in the file.
    if (buildList_.size() == list.size()) checkBuildOrder();
}

// The scene-index rule counts on it: a loader first, "Level 1" ... "Level n", then one scene
// that is not a level.
void ContentLibrary::checkBuildOrder() {
    fs::path file = dir_ / "build.json";
    const char* rule =
        "(a loader scene first, then \"Level 1\" ... \"Level n\", then one scene that is not a level)";
    if (buildList_.size() < 3) {
        error(file, "/scenes", std::string("expected at least three scenes ") + rule);
        return;
    }
    // With five scenes `last` is 4: entries 0 and 4 must not be level names, and entries 1 to 3
    // must be exactly "Level 1", "Level 2" and "Level 3". "Level 01" at index 1 fails, since the
    // text is compared, not the number.
    std::size_t last = buildList_.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        bool ok = (i == 0 || i == last) ? !isLevelName(buildList_[i])
                                        : buildList_[i] == "Level " + std::to_string(i);
        if (ok) continue;
        std::string expected =
            (i == 0 || i == last) ? "a scene that is not a level" : "\"Level " + std::to_string(i) + "\"";
        error(file, jsonPointer("/scenes", i), "expected " + expected + " " + rule);
    }
}

// ---- Assets ----

void ContentLibrary::loadAssetFile(const fs::path& file, const Json& doc, std::vector<AssetEntry>& pending) {
    if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
        error(file, "/assets", "expected the list of assets {\"id\", \"type\", \"fields\"}");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "assets") error(file, jsonPointer("", it.key()), "unknown key; expected: assets");
    const Json& list = doc["assets"];
    for (std::size_t i = 0; i < list.size(); ++i)
        readAsset(file.string(), list[i], jsonPointer("/assets", i), pending);
}

void ContentLibrary::readAsset(const std::string& file, const Json& j, const std::string& where,
                               std::vector<AssetEntry>& pending) {
    // Each early return gives up on this asset alone; loadAssetFile goes on with the next, so one
    // run reports the problems of many assets.
    if (!j.is_object()) return error(file, where, "expected an asset {\"id\", \"type\", \"fields\"}");
    // Unknown keys are reported without giving up the asset.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "id" && it.key() != "type" && it.key() != "fields")
            error(file, jsonPointer(where, it.key()), "unknown key; expected one of: id, type, fields");
    auto id = j.find("id");
    if (id == j.end() || !id->is_string() || id->get<std::string>().empty())
        return error(file, jsonPointer(where, "id"), "expected the asset's id (a non-empty string)");
    // Ids are unique across all asset files of the variant, not just within one; the first asset
    // stays and the second is not created.
    if (assets_.count(id->get<std::string>()))
        return error(file, jsonPointer(where, "id"),
                     "a second asset with the id '" + id->get<std::string>() + "'");
    auto type = j.find("type");
    const TypeInfo* t = type != j.end() && type->is_string()
                            ? TypeRegistry::instance().find(type->get<std::string>())
                            : nullptr;
    if (!t || t->category != TypeInfo::Category::Asset)
        return error(file, jsonPointer(where, "type"), "expected the name of a registered asset type");
    if (t->cppType == std::type_index(typeid(Template)))
        return error(file, jsonPointer(where, "type"), "templates are files in templates/, not assets");
    if (!t->createAsset)
        return error(file, jsonPointer(where, "type"),
                     "asset type '" + t->name + "' cannot be created (it is abstract)");
    auto a = t->createAsset();
    a->setId(id->get<std::string>());
    // Registered before any field is set, so that fields of other assets, and its own, can already
    // find it by id.
    assets_[a->id()] = a;
    auto fields = j.find("fields");
    if (fields != j.end() && !fields->is_object())
        return error(file, jsonPointer(where, "fields"), "expected the asset's fields {name: value}");
    pending.push_back({a, t, fields == j.end() ? nullptr : &*fields, file, jsonPointer(where, "fields")});
}

void ContentLibrary::setAssetFields(std::vector<AssetEntry>& pending) {
    AssetResolver resolver(*this);
    for (auto& e : pending) {
        if (!e.fields) continue;
        for (auto it = e.fields->begin(); it != e.fields->end(); ++it) {
            std::string where = jsonPointer(e.where, it.key());
            const FieldInfo* f = e.type->field(it.key());
            if (!f) {
                error(e.file, where,
                      "unknown field of " + e.type->name + "; expected one of: " + fieldNames(*e.type));
                continue;
            }
            // An empty message means the field was set. Otherwise the error is recorded and the
            // remaining fields are still tried.
            std::string message = f->set(e.type->instance(*e.asset), it.value(), resolver);
            if (message.empty()) continue;
            // For a bad list element this moves the index out of the message, so `where` points at
            // the element rather than the whole list.
            moveIndexToPath(where, message);
            error(e.file, where, message);
        }
    }
}

std::shared_ptr<Asset> ContentLibrary::findAsset(const std::string& id, std::type_index type,
                                                 std::string& error) {
    // Meshes belong to the model files and are never looked up in assets_.
    if (type == std::type_index(typeid(ModelMesh))) return models_->findMesh(id, error);
    auto it = assets_.find(id);
    if (it == assets_.end()) {
        error = "no asset '" + id + "'";
        return nullptr;
    }
    const TypeInfo* want = TypeRegistry::instance().find(type);
    const Asset& found = *it->second;
    // typeid on the reference gives the object's dynamic type, so a derived asset satisfies a
    // request for its base. If either type is not registered, this check is skipped.
    const TypeInfo* have = TypeRegistry::instance().find(typeid(found));
    if (want && have && !have->isA(*want)) {
        error = "asset '" + id + "' is a " + have->name + ", not a " + want->name;
        return nullptr;
    }
    return it->second;
}

std::vector<std::string> ContentLibrary::assetIds() const {
    std::vector<std::string> ids;
    for (auto& [id, _] : assets_) ids.push_back(id);
    return ids;
}

// ---- Templates ----

std::shared_ptr<Template> ContentLibrary::findTemplate(const std::string& id, std::string& error) {
    // Model ids contain '/', which the file id check below refuses, so they have to be sent to the
    // model library first.
    if (ModelLibrary::isModelId(id)) return models_->findTemplate(id, error);
    if (!isSafeFileId(id)) {
        error = "'" + id + "' is not a template id (no '/', '\\', ':' or leading '.')";
        return nullptr;
    }
    // Building may call back into this method and insert further slots; the reference stays valid
    // because std::map does not move its elements.
    auto& slot = templates_[id];
    if (!slot) {
        slot = std::make_unique<TemplateSlot>();
        fs::path file = templateFile(id);
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            slot->errors.push_back(
                {file.string(), "", "no template '" + id + "' (no file templates/" + id + ".json)"});
        } else if (auto doc = readJsonFile(file, slot->errors)) {
            // While this is set, a nested request for the same id ends at the check below. If A
            // contains B and B contains A, the inner request for A gets null and an error instead
            // of recursing without end.
            slot->building = true;
            ObjectBuilder builder(*this, file.string(), slot->errors);
            auto root = builder.buildTemplate(*doc);
            slot->building = false;
            if (root) slot->tmpl = std::make_shared<Template>(id, std::move(root));
        }
    }
    if (slot->building) {
        error = "template '" + id + "' contains itself";
        return nullptr;
    }
    if (!slot->tmpl) {
        const ContentError& first = slot->errors.front();
        // A missing file already has a message that names the template, so it passes unchanged;
        // other failures get the id and the location put in front. A failed slot is kept, so later
        // requests repeat the answer without reading the file again.
        error = first.message.starts_with("no template")
                    ? first.message
                    : "template '" + id + "' did not load: " + first.text();
    }
    return slot->tmpl;
}

fs::path ContentLibrary::templateFile(const std::string& id) const {
    const std::string name = id + ".json";
    fs::path own = dir_ / "templates" / name;
    std::error_code ec;
    fs::path variants = dir_.parent_path();
    // The variant's own file hides a shared one of the same name. For DIR/games/x the fallback is
    // DIR/shared/templates; a variant folder whose parent is not called games has none.
    if (fs::exists(own, ec) || variants.filename() != "games") return own;
    fs::path shared = variants.parent_path() / "shared" / "templates" / name;
    // When neither exists, the variant's own path is returned, and the error names that one.
    return fs::exists(shared, ec) ? shared : own;
}

const ContentErrors& ContentLibrary::templateErrors(const std::string& id) const {
    auto it = templates_.find(id);
    // Does not build anything: ask findTemplate first. The reference points into the library and
    // must not outlive it.
    return it == templates_.end() ? kNoErrors : it->second->errors;
}

// ---- Scenes ----

std::vector<std::string> ContentLibrary::jsonFilesIn(const char* folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    // Every entry named *.json, files or not: one that cannot be read is an error to report, not
    // a file to skip.
    for (fs::directory_iterator it(dir_ / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting keeps load order and error order the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ContentLibrary::sceneFiles() const {
    return jsonFilesIn("scenes");
}
std::vector<std::string> ContentLibrary::templateFiles() const {
    return jsonFilesIn("templates");
}

fs::path ContentLibrary::scenePath(const std::string& name) const {
    return dir_ / "scenes" / (name + ".json");
}

bool ContentLibrary::buildScene(const Json& doc, const std::string& file, Scene& scene,
                                ContentErrors& errors) {
    ObjectBuilder builder(*this, file, errors);
    return builder.buildScene(doc, scene);
}

bool ContentLibrary::buildSceneText(std::string_view text, const std::string& file, Scene& scene,
                                    ContentErrors& errors) {
    auto doc = parseJson(text, file, errors);
    return doc && buildScene(*doc, file, scene, errors);
}

bool ContentLibrary::populate(Scene& scene, std::string& error) {
    ContentErrors errors;
    // The name becomes part of a path, so it is checked before use; a '/' in it could lead out of
    // scenes/.
    if (!isSafeFileId(scene.name())) {
        error = "'" + scene.name() + "' is not a scene name";
        return false;
    }
    fs::path file = scenePath(scene.name());
    auto doc = readJsonFile(file, errors);
    if (doc) buildScene(*doc, file.string(), scene, errors);
    // Empty on success, so a message left in `error` from before is cleared.
    error = joinErrors(errors);
    return errors.empty();
}

}  // namespace engine
