/*
 * Reads the skinning data of a glTF model: joints and weights for each vertex, and skins with
 * their inverse bind matrices. It runs in two stages. readSkinWeights is called while a primitive
 * is being read and fills its influences; readSkins runs once at the end, when the ModelFile has
 * its meshes and nodes, and attaches skins to the meshes that nodes pair them with. Only then can
 * joint numbers be checked, as the weights alone do not say which skin they belong to. Errors and
 * accessor reads go through the GltfSkinAccess callbacks.
 */
#include "engine/model/GltfSkin.h"

#include <tiny_gltf.h>

#include <cmath>
#include <memory>

#include "engine/content/ContentError.h"

namespace engine {

namespace {

constexpr std::size_t kMaxJoints = 65536;  // joint numbers are kept as 16-bit

std::string skinPath(const char* list, std::size_t i) {
    return jsonPointer(std::string("/") + list, i);
}

int attributeOf(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

bool isByteOrShort(int type) {
    return type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
}

// Joints are whole unsigned bytes or shorts; weights floats, or unsigned bytes or shorts read as
// fractions. Anything else would be read as numbers it does not mean.
bool skinComponentsFit(const GltfSkinAccess& access, int joints, int weights) {
    const auto& accessors = access.model.accessors;
    // Tests the accessor's declared type, which is lost once floats() has converted the values.
    auto fits = [&](int index, bool isJoints) {
        if (index < 0 || static_cast<std::size_t>(index) >= accessors.size())
            return true;  // floats() says so
        const tinygltf::Accessor& a = accessors[static_cast<std::size_t>(index)];
        // Normalised joints would arrive as fractions: joint 3 stored in a byte would be 3 / 255,
        // which cuts down to joint 0.
        bool ok = isJoints ? isByteOrShort(a.componentType) && !a.normalized
                           : a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
                                 (isByteOrShort(a.componentType) && a.normalized);
        if (!ok)
            access.error(skinPath("accessors", static_cast<std::size_t>(index)) + "/componentType",
                         isJoints ? "expected joints as unsigned bytes or shorts"
                                  : "expected weights as floats or normalized unsigned bytes or shorts");
        return ok;
    };
    // Both tests run before they are combined, so bad joints do not hide bad weights.
    bool j = fits(joints, true);
    return fits(weights, false) && j;
}

// A vertex's four influences with negative (or NaN) weights dropped, scaled to sum 1; a vertex
// with no weight at all keeps its bind pose.
ModelSkinWeights vertexWeights(const float* joints, const float* weights) {
    // Weights 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0.
    ModelSkinWeights out;
    float sum = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        float w = weights[k] > 0 ? weights[k] : 0;  // false for NaN too
        out.weights[k] = w;
        sum += w;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        // Tests the sum first, so a vertex without weight gets zeros and not a division by zero.
        out.weights[k] = sum > 0 ? out.weights[k] / sum : 0;
        // An influence without weight gets joint 0, so a stray number in the file is not kept. The
        // cast loses nothing, as joints were checked to be bytes or shorts, which a float holds
        // exactly.
        out.joints[k] = out.weights[k] > 0 ? static_cast<std::uint16_t>(joints[k]) : 0;
    }
    return out;
}

// The file is right-handed and the engine left-handed: a matrix M becomes F M F with F turning z
// over, which negates the elements of the z row and the z column but not their crossing.
ModelMatrix matrixInEngineAxes(const float* m) {
    ModelMatrix out;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float v = m[col * 4 + row];
            // Exactly one of row and column must be z for the sign to change. Element 14 (column
            // 3, row 2), the z translation, is negated; element 10, where z meets z, is not.
            out[static_cast<std::size_t>(col * 4 + row)] = (row == 2) != (col == 2) ? -v : v;
        }
    return out;
}

// Pairs skins with meshes by way of the nodes that name both. It keeps a reference to the access
// object, which must outlive it.
class SkinReader {
  public:
    // The skins_ entries are sized through m_, so m_ has to stay declared before skins_.
    SkinReader(const GltfSkinAccess& access) : a_(access), m_(access.model), skins_(m_.skins.size()) {}

    void read(ModelFile& file) {
        // The skin bound to each mesh, or -1. The influences are stored with the mesh, so it can
        // follow only one skin.
        std::vector<int> skinOfMesh(file.meshes.size(), -1);
        for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
            const tinygltf::Node& g = m_.nodes[i];
            if (g.skin < 0) continue;
            const std::string where = skinPath("nodes", i) + "/skin";
            if (static_cast<std::size_t>(g.skin) >= m_.skins.size()) {
                a_.error(where, "expected a skin of the file");
                continue;
            }
            if (g.mesh < 0) {
                a_.error(where, "expected a mesh on the node for its skin to deform");
                continue;
            }
            if (static_cast<std::size_t>(g.mesh) >= file.meshes.size()) continue;  // the node's own error
            std::shared_ptr<const ModelSkin> skin = skinAt(static_cast<std::size_t>(g.skin));
            // Null means the skin could not be read, which was reported on the first try.
            if (!skin) continue;
            int& bound = skinOfMesh[static_cast<std::size_t>(g.mesh)];
            // Relies on file.nodes having the same numbering as the model's nodes.
            file.nodes[i].skinned = true;
            // Several nodes may show the same mesh with the same skin; the mesh is checked and
            // bound only for the first.
            if (bound == g.skin) continue;
            if (bound >= 0) {
                a_.error(where, "mesh " + std::to_string(g.mesh) + " is already deformed by skin " +
                                    std::to_string(bound) + " (one skin a mesh)");
                continue;
            }
            // Recorded before the outcome of bind() is known, so a mesh that fails its checks is
            // not checked and reported again for the next node.
            bound = g.skin;
            bind(static_cast<std::size_t>(g.mesh), static_cast<std::size_t>(g.skin), skin,
                 *file.meshes[static_cast<std::size_t>(g.mesh)]);
        }
    }

  private:
    std::shared_ptr<const ModelSkin> skinAt(std::size_t s) {
        Entry& e = skins_[s];
        // The flag tells a skin that failed from one not yet read, since both are null. A skin
        // used by many nodes is thus read, and its errors reported, once.
        if (!e.tried) e.tried = true, e.skin = readSkin(s);
        return e.skin;
    }

    std::shared_ptr<const ModelSkin> readSkin(std::size_t s) {
        const tinygltf::Skin& g = m_.skins[s];
        const std::string where = skinPath("skins", s);
        // The upper limit keeps joint numbers within 16 bits, 0 to 65535.
        if (g.joints.empty() || g.joints.size() > kMaxJoints) {
            a_.error(where + "/joints", "expected 1 to 65536 joints");
            return nullptr;
        }
        auto out = std::make_shared<ModelSkin>();
        for (int j : g.joints) {
            if (j < 0 || static_cast<std::size_t>(j) >= m_.nodes.size()) {
                a_.error(where + "/joints", "expected nodes of the file");
                return nullptr;
            }
            // Nameless joints get the same fallback name that the loader gives the node itself.
            const std::string& name = m_.nodes[static_cast<std::size_t>(j)].name;
            out->jointNames.push_back(name.empty() ? "Node " + std::to_string(j) : name);
            out->jointNodes.push_back(j);
        }
        if (g.inverseBindMatrices < 0) {
            // None given: every joint was bound where the mesh's own space is.
            const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            // Turning z over leaves the identity as it is, since its only z element is the
            // crossing.
            out->inverseBinds.assign(g.joints.size(), matrixInEngineAxes(identity));
            return out;
        }
        if (!readInverseBinds(g, where + "/inverseBindMatrices", *out)) return nullptr;
        return out;
    }

    bool readInverseBinds(const tinygltf::Skin& g, const std::string& where, ModelSkin& out) {
        auto index = static_cast<std::size_t>(g.inverseBindMatrices);
        if (index >= m_.accessors.size()) {
            a_.error(where, "expected an accessor of the file");
            return false;
        }
        const tinygltf::Accessor& acc = m_.accessors[index];
        // The type is tested here because floats() compares only the number of components and
        // would take other component types.
        if (acc.type != TINYGLTF_TYPE_MAT4 || acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            a_.error(skinPath("accessors", index),
                     "expected inverse bind matrices: a MAT4 accessor of floats");
            return false;
        }
        // Keeps one matrix for each joint, in the order of the joints. bind() takes the number of
        // matrices as the number of joints.
        if (acc.count != g.joints.size()) {
            a_.error(where, "expected one inverse bind matrix a joint (" + std::to_string(g.joints.size()) +
                                "), not " + std::to_string(acc.count));
            return false;
        }
        std::vector<float> v;
        if (!a_.floats(g.inverseBindMatrices, 16, where, v)) return false;
        // A matrix takes 16 floats, so that of joint 2 starts at v[32].
        for (std::size_t j = 0; j < acc.count; ++j)
            out.inverseBinds.push_back(matrixInEngineAxes(&v[j * 16]));
        return true;
    }

    // The mesh is skinned when every primitive has weights whose joints the skin has.
    void bind(std::size_t mesh, std::size_t s, const std::shared_ptr<const ModelSkin>& skin, ModelMesh& out) {
        const auto& prims = m_.meshes[mesh].primitives;
        // Primitives are matched by position below, and one left out would shift those after it.
        if (out.primitives.size() != prims.size()) return;  // a primitive failed to read: already reported
        bool ok = true;
        for (std::size_t k = 0; k < prims.size(); ++k) {
            const std::string pw = jsonPointer(skinPath("meshes", mesh) + "/primitives", k) + "/attributes";
            const ModelPrimitive& p = out.primitives[k];
            if (p.skin.empty()) {
                a_.error(pw,
                         "expected JOINTS_0 and WEIGHTS_0 (skin " + std::to_string(s) + " deforms the mesh)");
                ok = false;
                continue;
            }
            for (std::size_t v = 0; v < p.skin.size(); ++v) {
                const ModelSkinWeights& w = p.skin[v];
                // Stops at the first influence that has weight and a joint the skin lacks;
                // reaching 4 means the vertex is fine. In a skin of 20 joints, joint 20 with
                // weight 0.1 stops it, while with weight 0 it does not matter.
                std::size_t k4 = 0;
                while (k4 < 4 && (w.weights[k4] <= 0 || w.joints[k4] < skin->inverseBinds.size())) ++k4;
                if (k4 == 4) continue;
                a_.error(pw + "/JOINTS_0", "joint " + std::to_string(w.joints[k4]) + " of vertex " +
                                               std::to_string(v) + " is past the " +
                                               std::to_string(skin->inverseBinds.size()) +
                                               " joints of skin " + std::to_string(s));
                ok = false;
                // One bad vertex is reported for a primitive, not thousands; the next primitive is
                // still checked.
                break;
            }
        }
        // The skin is attached only if all primitives passed, so a mesh is not left partly
        // skinned.
        if (ok) out.skin = skin;
    }

    struct Entry {
        bool tried = false;
        std::shared_ptr<const ModelSkin> skin;
    };
    const GltfSkinAccess& a_;
    const tinygltf::Model& m_;
    std::vector<Entry> skins_;
};

}  // namespace

bool readSkinWeights(const GltfSkinAccess& access, const tinygltf::Primitive& p, const std::string& where,
                     std::size_t vertices, ModelPrimitive& out) {
    const std::string aw = where + "/attributes";
    int joints = attributeOf(p, "JOINTS_0"), weights = attributeOf(p, "WEIGHTS_0");
    if (attributeOf(p, "JOINTS_1") >= 0 || attributeOf(p, "WEIGHTS_1") >= 0) {
        access.error(aw, "expected at most four joints a vertex (JOINTS_1 and WEIGHTS_1 are not supported)");
        return false;
    }
    // A primitive without skinning data is fine in itself: out.skin stays empty, and bind()
    // objects only if a skin is to deform the mesh.
    if (joints < 0 && weights < 0) return true;
    if (joints < 0 || weights < 0) {
        access.error(aw, "expected JOINTS_0 and WEIGHTS_0 together");
        return false;
    }
    // Comes before the conversion to floats, after which whole numbers and fractions look alike.
    if (!skinComponentsFit(access, joints, weights)) return false;
    std::vector<float> j, w;
    if (!access.floats(joints, 4, aw + "/JOINTS_0", j) || !access.floats(weights, 4, aw + "/WEIGHTS_0", w))
        return false;
    // The loop below reads four values for each vertex from both lists, so shorter ones would be
    // overrun.
    if (j.size() != vertices * 4 || w.size() != vertices * 4) {
        access.error(aw, "expected as many JOINTS_0 and WEIGHTS_0 elements as POSITION (" +
                             std::to_string(vertices) + ")");
        return false;
    }
    out.skin.resize(vertices);
    for (std::size_t v = 0; v < vertices; ++v) out.skin[v] = vertexWeights(&j[v * 4], &w[v * 4]);
    return true;
}

// Expects file.meshes and file.nodes to be filled already, in the model's order, with the
// influences from readSkinWeights in their primitives.
void readSkins(const GltfSkinAccess& access, ModelFile& file) {
    SkinReader(access).read(file);
}

}  // namespace engine
