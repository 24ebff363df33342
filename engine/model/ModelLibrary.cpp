/*
 * Turns model ids into loaded files, object templates and single meshes. The lookups check the
 * id's shape first and then go through entry(), which keeps the parsed file, its errors and its
 * template in one map slot, so a failed load is remembered just like a good one. A tree is built
 * in two passes: addNode() makes the objects and records them by node number, then wireBones()
 * links the joints, since a joint may be made after the mesh it deforms. The bounds walk works on
 * a finished tree and doesn't use the library.
 */
#include "engine/model/ModelLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/content/FieldText.h"
#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/model/GltfLoader.h"
#include "engine/presentation/Renderer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModelFolder = "models/";

bool hasModelExtension(std::string_view name) {
    return name.ends_with(".glb") || name.ends_with(".gltf");
}

// The node's mesh on its object: skinned by the joints' objects (`made`, by node number, wired once
// the whole tree is made) where the file skins it.
void addMesh(SceneObject& o, const ModelFile& file, const ModelNode& n) {
    const auto m = static_cast<std::size_t>(n.mesh);
    Renderer* r = nullptr;
    // Both conditions matter: wireBones() reads model->skin on each SkinnedMeshRenderer in the
    // tree without a null check.
    if (n.skinned && file.meshes[m]->skin)
        r = o.addComponent<SkinnedMeshRenderer>(),
        static_cast<SkinnedMeshRenderer*>(r)->model = file.meshes[m];
    else
        r = o.addComponent<MeshRenderer>(), static_cast<MeshRenderer*>(r)->model = file.meshes[m];
    // Slot i must hold primitive i's material, so whatever the renderer starts with goes first.
    r->materials.clear();
    for (int mat : file.primitiveMaterials[m])
        r->materials.push_back(mat >= 0 ? file.materials[static_cast<std::size_t>(mat)] : Material{});
    // A mesh without primitives still gets one default material.
    if (r->materials.empty()) r->materials.emplace_back();
}

void addNode(SceneObject& parent, const ModelFile& file, int index, std::vector<SceneObject*>& made) {
    const ModelNode& n = file.nodes[static_cast<std::size_t>(index)];
    auto o = SceneObject::createDetached(n.name);
    o->setLocalPosition(n.position);
    o->setLocalRotation(n.rotation);
    o->setLocalScale(n.scale);
    if (n.mesh >= 0) addMesh(*o, file, n);
    // The pointer kept in `made` comes from adoptChild(), because `o` is moved from here on.
    SceneObject& child = *parent.adoptChild(std::move(o));
    made[static_cast<std::size_t>(index)] = &child;
    for (int c : n.children) addNode(child, file, c, made);
}

// Needs the whole tree made. Bones stay index for index with jointNodes, so a joint whose node
// wasn't made still adds an entry: joints {4, 7} with 7 outside the scene give {object of 4,
// null}.
void wireBones(const std::vector<SceneObject*>& made) {
    for (SceneObject* o : made) {
        auto* r = o ? o->getComponent<SkinnedMeshRenderer>() : nullptr;
        if (!r) continue;
        for (int j : r->model->skin->jointNodes)  // a joint outside the scene's tree has no bone
            r->bones.emplace_back(made[static_cast<std::size_t>(j)]);
    }
}

// The model mesh an object draws, plain or skinned (in its bind pose), or null.
const ModelMesh* drawnModel(const SceneObject& o) {
    if (auto* r = o.getComponent<MeshRenderer>(); r && r->model) return r->model.get();
    if (auto* s = o.getComponent<SkinnedMeshRenderer>(); s && s->model) return s->model.get();
    return nullptr;
}

struct BoundsWalk {
    ModelBounds box;
    bool any = false;

    // rot, pos and scale are the pose of `o` accumulated from the walk's start, so the caller
    // chooses the space of the box.
    void visit(const SceneObject& o, const Quat& rot, Vec3 pos, Vec3 scale) {
        if (const ModelMesh* m = drawnModel(o)) {
            const ModelBounds& b = m->bounds;
            for (int i = 0; i < 8; ++i) {
                // The three bits of i pick the corner: i = 5 (binary 101) takes max.x, min.y and
                // max.z.
                Vec3 c{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
                Vec3 p = pos + rot * Vec3{c.x * scale.x, c.y * scale.y, c.z * scale.z};
                // The flag is true just for the first corner of the whole walk, not of each mesh.
                box.add(p, !any);
                any = true;
            }
        }
        for (const auto& child : o.children()) {
            Vec3 s = child->localScale();
            Vec3 lp = child->localPosition();
            // Scales are taken per axis along the way, which is exact while no rotated parent
            // scales unevenly (as model trees from a modelling tool are built).
            visit(*child, rot * child->localRotation(),
                  pos + rot * Vec3{lp.x * scale.x, lp.y * scale.y, lp.z * scale.z},
                  {scale.x * s.x, scale.y * s.y, scale.z * s.z});
        }
    }
};

}  // namespace

// `file` is null after a failed load, with the reasons in `errors`; `tmpl` stays null until a
// template is first asked for.
struct ModelLibrary::Entry {
    std::shared_ptr<const ModelFile> file;
    ContentErrors errors;
    std::shared_ptr<Template> tmpl;
    bool read = false;
};

ModelLibrary::ModelLibrary(fs::path variantDir) : dir_(std::move(variantDir)) {}
// Defaulted here, not in the header, because destroying the map's unique_ptrs needs Entry to be
// complete.
ModelLibrary::~ModelLibrary() = default;

bool ModelLibrary::isModelId(std::string_view id) {
    if (!id.starts_with(kModelFolder)) return false;
    std::string name(id.substr(kModelFolder.size()));
    return hasModelExtension(name) && isSafeFileId(name);
}

// The variant's own file wins over the shared one. With dir_ "data/games/demo", the fallback for
// "models/Cookie.glb" is "data/shared/models/Cookie.glb". If neither exists the variant's path is
// returned, so the load fails on that one.
fs::path ModelLibrary::path(const std::string& id) const {
    fs::path own = dir_ / id;
    std::error_code ec;
    fs::path variants = dir_.parent_path();
    if (fs::exists(own, ec) || variants.filename() != "games") return own;
    fs::path shared = variants.parent_path() / "shared" / id;
    return fs::exists(shared, ec) ? shared : own;
}

// The reference stays valid as other ids are added, since the map holds each Entry through its own
// pointer. Callers check the id first; an unknown one gets a new slot.
ModelLibrary::Entry& ModelLibrary::entry(const std::string& id) {
    auto& e = entries_[id];
    if (!e) e = std::make_unique<Entry>();
    if (!e->read) {
        // Set before loading, so a broken file is neither read nor counted again.
        e->read = true;
        ++filesRead_;
        e->file = loadGltf(path(id), id, e->errors);
    }
    return *e;
}

std::shared_ptr<const ModelFile> ModelLibrary::file(const std::string& id) {
    if (!isModelId(id)) return nullptr;
    return entry(id).file;
}

std::shared_ptr<Template> ModelLibrary::findTemplate(const std::string& id, std::string& error) {
    if (!isModelId(id)) {
        error = "'" + id + "' is not a model file id (models/NAME.glb or models/NAME.gltf)";
        return nullptr;
    }
    Entry& e = entry(id);
    if (!e.file) {
        // front() relies on a failed load having left at least one error.
        error = "model '" + id + "' did not load: " + e.errors.front().text();
        return nullptr;
    }
    // Built on first request and then shared by later callers. The root is named by the stem:
    // "models/Cookie.glb" gives "Cookie".
    if (!e.tmpl) {
        std::string stem = fs::path(id).stem().string();
        e.tmpl = std::make_shared<Template>(id, buildModelTree(*e.file, stem));
    }
    return e.tmpl;
}

std::shared_ptr<ModelMesh> ModelLibrary::findMesh(const std::string& id, std::string& error) {
    auto hash = id.find('#');
    std::string fileId = id.substr(0, hash);
    if (hash == std::string::npos || !isModelId(fileId)) {
        error = "'" + id + "' is not a model mesh id (models/NAME.glb#MESH)";
        return nullptr;
    }
    Entry& e = entry(fileId);
    if (!e.file) {
        error = "model '" + fileId + "' did not load: " + e.errors.front().text();
        return nullptr;
    }
    std::string mesh = id.substr(hash + 1);
    // Mesh ids are compared whole, file part included. Names go before numbers, so a mesh named
    // "2" is found before the mesh at index 2.
    for (const auto& m : e.file->meshes)
        if (m->id() == id) return m;
    // The empty check is needed because all_of is true for an empty string, on which stoul would
    // throw.
    bool number =
        !mesh.empty() && std::all_of(mesh.begin(), mesh.end(), [](char c) { return c >= '0' && c <= '9'; });
    // At most five digits are accepted, which keeps stoul within range.
    if (number && mesh.size() < 6 && std::stoul(mesh) < e.file->meshes.size())
        return e.file->meshes[std::stoul(mesh)];
    error = "model '" + fileId + "' has no mesh '" + mesh + "' (" + std::to_string(e.file->meshes.size()) +
            " meshes; name one or give its number)";
    return nullptr;
}

// Looks up without entry(), so asking for errors never loads a file.
const ContentErrors& ModelLibrary::errors(const std::string& id) const {
    static const ContentErrors none;
    auto it = entries_.find(id);
    return it == entries_.end() ? none : it->second->errors;
}

std::vector<std::string> ModelLibrary::modelIds() const {
    std::vector<std::string> ids;
    std::vector<fs::path> folders{dir_ / "models"};
    if (dir_.parent_path().filename() == "games")
        folders.push_back(dir_.parent_path().parent_path() / "shared/models");
    std::error_code ec;
    // A folder that can't be opened sets ec and is skipped; the next iterator's constructor clears
    // it again. A name found in both folders is listed once.
    for (const fs::path& folder : folders)
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string id = std::string(kModelFolder) + it->path().filename().string();
            if (isModelId(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::unique_ptr<SceneObject> buildModelTree(const ModelFile& file, const std::string& rootName) {
    auto root = SceneObject::createDetached(rootName);
    std::vector<SceneObject*> made(file.nodes.size(), nullptr);
    for (int r : file.roots) addNode(*root, file, r, made);
    wireBones(made);
    return root;
}

bool modelBounds(const SceneObject& root, ModelBounds& out) {
    BoundsWalk walk;
    // Starting from the identity leaves root's own pose out, which puts the box in its local
    // space. `out` is untouched when nothing is drawn.
    walk.visit(root, Quat{}, Vec3{}, Vec3{1, 1, 1});
    if (walk.any) out = walk.box;
    return walk.any;
}

}  // namespace engine
