#pragma once
// The model files of one game variant, each read once for the whole run. Content names a file by
// its id, "models/NAME.glb" or "models/NAME.gltf": the variant's models/ folder, else the models
// every variant shares (DIR/shared/models/ when the variant folder is DIR/games/<variant>).
//
// A file is a template: an instance of "models/Cookie.glb" is an object named "Cookie" whose
// children are the file's scene nodes, each with its pose and, where the node has a mesh, a
// MeshRenderer of that mesh with the file's materials (one per primitive) — a SkinnedMeshRenderer
// whose bones are the joints' node objects where the node skins its mesh. A single mesh is an
// asset, "models/Cookie.glb#NAME" (the mesh's name, or its number in the file), for a
// MeshRenderer's `model` field.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/model/ModelFile.h"

namespace engine {

class Template;
class SceneObject;

class ModelLibrary {
  public:
    explicit ModelLibrary(std::filesystem::path variantDir);
    ~ModelLibrary();

    // Whether `id` names a model file ("models/" and a plain file name ending .glb or .gltf).
    static bool isModelId(std::string_view id);

    // The file, read on first use; null when it is missing or broken (see errors()).
    std::shared_ptr<const ModelFile> file(const std::string& id);
    std::shared_ptr<Template> findTemplate(const std::string& id, std::string& error);
    std::shared_ptr<ModelMesh> findMesh(const std::string& id, std::string& error);
    // The located errors of the file named `id` (empty when it read or was never asked for).
    const ContentErrors& errors(const std::string& id) const;
    // The ids of every model file of the variant and of the shared folder, sorted.
    std::vector<std::string> modelIds() const;
    // How many files were read so far (each id once).
    int filesRead() const { return filesRead_; }

  private:
    struct Entry;
    std::filesystem::path path(const std::string& id) const;
    Entry& entry(const std::string& id);

    std::filesystem::path dir_;
    std::map<std::string, std::unique_ptr<Entry>> entries_;
    int filesRead_ = 0;
};

// The object tree of a model file, as its template holds it.
std::unique_ptr<SceneObject> buildModelTree(const ModelFile& file, const std::string& rootName);

// The bounds of every model mesh drawn in the tree under `root` (skinned ones in their bind pose), in root's
// local space (a box around the transformed boxes of the meshes); false when the tree draws no model.
bool modelBounds(const SceneObject& root, ModelBounds& out);

}  // namespace engine
