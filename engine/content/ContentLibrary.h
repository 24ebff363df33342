#pragma once
// One game variant's content, read from a folder:
//   build.json            {"scenes": ["Loader", "Level 1", ..., "Level n", "Range"]}
//   scenes/<name>.json    {"objects": [...]}                 (see ObjectBuilder)
//   templates/<id>.json   {"object": {...}}; a template the variant lacks is looked up in the
//                         templates every variant shares, DIR/shared/templates/<id>.json, when
//                         the variant folder is DIR/games/<variant>
//   assets/*.json         {"assets": [{"id", "type", "fields": {...}}]}
// Assets are created once and shared by every scene for the whole run, so two components that
// name one asset see each other's writes. Templates are built on first use. The library is the
// runtime's scene source: each load builds the named scene afresh from its file.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLookup.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Template;
class ModelLibrary;

class ContentLibrary : public SceneSource, public ContentLookup {
  public:
    explicit ContentLibrary(std::filesystem::path variantDir);
    ~ContentLibrary() override;

    // A variant's folder inside a content folder: DIR/games/VARIANT, or DIR itself when it holds a
    // build.json (so any variant folder can be passed directly).
    static std::filesystem::path variantDir(const std::filesystem::path& contentDir,
                                            const std::string& variant);
    // Makes this library the runtime's scene source and hands it the build list.
    static void install(Runtime& runtime, std::shared_ptr<ContentLibrary> library);

    // Reads the build list and every asset. False when anything was wrong (see errors()); what
    // could be read stays usable.
    bool load();
    const ContentErrors& errors() const { return errors_; }
    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Assets and templates by id.
    std::shared_ptr<Asset> findAsset(const std::string& id, std::type_index type,
                                     std::string& error) override;
    std::shared_ptr<Template> findTemplate(const std::string& id, std::string& error) override;
    template <class T>
    std::shared_ptr<T> asset(const std::string& id) {
        std::string error;
        return std::dynamic_pointer_cast<T>(findAsset(id, typeid(T), error));
    }
    std::vector<std::string> assetIds() const;
    // The errors of a template that failed to build (empty when it built or was never asked for).
    const ContentErrors& templateErrors(const std::string& id) const;

    // The names of the files in scenes/ and templates/, without ".json", sorted.
    std::vector<std::string> sceneFiles() const;
    std::vector<std::string> templateFiles() const;

    // SceneSource: builds scenes/<scene name>.json into the scene.
    bool populate(Scene& scene, std::string& error) override;
    // Builds a scene document (`file` names it in messages) into a scene that is not live yet.
    bool buildScene(const Json& doc, const std::string& file, Scene& scene, ContentErrors& errors);
    bool buildSceneText(std::string_view text, const std::string& file, Scene& scene, ContentErrors& errors);
    std::filesystem::path scenePath(const std::string& name) const;
    // The variant's model files: template ids "models/NAME.glb", mesh asset ids "models/NAME.glb#MESH".
    ModelLibrary& models() { return *models_; }

  private:
    struct AssetEntry;
    struct TemplateSlot;
    class AssetResolver;

    void loadBuildList();
    void checkBuildOrder();
    void loadAssetFile(const std::filesystem::path& file, const Json& doc, std::vector<AssetEntry>& pending);
    void readAsset(const std::string& file, const Json& j, const std::string& where,
                   std::vector<AssetEntry>& pending);
    void setAssetFields(std::vector<AssetEntry>& pending);
    std::vector<std::string> jsonFilesIn(const char* folder) const;
    void error(const std::filesystem::path& file, std::string where, std::string message);
    std::filesystem::path templateFile(const std::string& id) const;

    std::filesystem::path dir_;
    std::vector<std::string> buildList_;
    ContentErrors errors_;
    std::map<std::string, std::shared_ptr<Asset>> assets_;
    std::map<std::string, std::unique_ptr<TemplateSlot>> templates_;
    std::unique_ptr<ModelLibrary> models_;
};

}  // namespace engine
