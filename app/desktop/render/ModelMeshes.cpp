/*
 * Turns model meshes and their embedded pictures into GL objects, each built on first request and
 * served from a map afterwards. meshes() uploads the geometry and returns a reference into the
 * cache, while texture() checks that a name fits the mesh's own file, then decodes and uploads the
 * picture. Both caches hold a shared pointer beside the raw address they are keyed by. Nothing
 * here evicts an entry, and a failed decode is remembered too.
 */
#include "app/desktop/render/ModelMeshes.h"

#include <stb/stb_image.h>

#include "app/desktop/art/ModelDetail.h"
#include "engine/core/Log.h"

namespace app {

namespace {

constexpr std::string_view kImageMark = "#image";
// The details a model is built at (the medium one draws its full one).
constexpr MeshDetail kModelDetails[] = {MeshDetail::Full, MeshDetail::Low, MeshDetail::Tiny};

}  // namespace

const ModelGpuMesh& ModelMeshes::meshes(const std::shared_ptr<engine::ModelMesh>& mesh) {
    // Map nodes stay put as others are added, so a caller may keep the returned reference across
    // later calls.
    auto [it, added] = meshes_.try_emplace(mesh.get());
    if (!added) return it->second.gpu;
    it->second.keep = mesh;
    ModelGpuMesh& g = it->second.gpu;
    for (const engine::ModelPrimitive& p : mesh->primitives) {
        g.parts.emplace_back();
        for (MeshDetail d : kModelDetails)
            g.parts.back()[static_cast<std::size_t>(d)] = GlMesh(modelPartData(p, d));
    }
    for (MeshDetail d : kModelDetails)
        g.whole[static_cast<std::size_t>(d)] = GlMesh(modelWholeData(*mesh, d));
    // A painted instance carries three colour floats per slot, 4 x 3 = 12 in all, so a fifth part
    // has no room. Outside this range paintedAt() returns null and the parts draw one by one.
    if (mesh->primitives.size() >= 2 && mesh->primitives.size() <= ModelGpuMesh::kPaintedSlots)
        for (MeshDetail d : kModelDetails)
            g.painted[static_cast<std::size_t>(d)] = GlMesh(modelPaintedData(*mesh, d));
    return g;
}

bool ModelMeshes::isModelTexture(const std::string& name) {
    return name.find(".glb#image") != std::string::npos || name.find(".gltf#image") != std::string::npos;
}

GLuint ModelMeshes::texture(const engine::ModelMesh& mesh, const std::string& name) {
    auto mark = name.rfind(kImageMark);
    std::size_t index = 0;
    // For "models/X.glb#image2" the mark is at 12: the mesh's id must start with the same 12
    // characters and have '#' next.
    bool ok = mark != std::string::npos && mesh.images && mesh.id().compare(0, mark, name, 0, mark) == 0 &&
              mesh.id().size() > mark && mesh.id()[mark] == '#';
    if (ok) {
        std::string digits = name.substr(mark + kImageMark.size());
        // At most five digits, so stoul cannot overflow and throw.
        ok = !digits.empty() && digits.size() < 6 &&
             digits.find_first_not_of("0123456789") == std::string::npos;
        if (ok) index = std::stoul(digits);
        ok = ok && index < mesh.images->size();
    }
    // Keyed by the image list, so meshes that share one list share its textures.
    auto key = std::make_pair(static_cast<const void*>(mesh.images.get()), index);
    if (ok) {
        if (auto it = textures_.find(key); it != textures_.end()) return it->second.second.id();
        const engine::ModelImage& img = (*mesh.images)[index];
        int w = 0, h = 0, n = 0;
        unsigned char* px =
            stbi_load_from_memory(img.bytes.data(), static_cast<int>(img.bytes.size()), &w, &h, &n, 4);
        if (px) {
            Pixmap p(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const unsigned char* c = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                                   static_cast<std::size_t>(x)) *
                                                      4;
                    p.set(x, y, {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f});
                }
            stbi_image_free(px);
            auto& slot = textures_[key];
            slot.first = mesh.images;
            slot.second = GlTexture(p, true);
            return slot.second.id();
        }
        textures_[key].first = mesh.images;  // drawn untextured from now on, not decoded again
    }
    if (log_ && reported_.insert(name).second)
        log_->error("Model mesh '" + mesh.id() + "' has no picture '" + name +
                    "' to draw (drawn untextured)");
    return 0;
}

}  // namespace app
