#pragma once
// Writes small glTF 2.0 files for tests: a JSON document whose one buffer is embedded as Base64,
// built from plain lists, so a test can break any element of it before writing it out.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/Base64.h"

namespace testing_gltf {

using Json = nlohmann::json;

class GltfFixture {
  public:
    Json doc = {{"asset", {{"version", "2.0"}}}};
    std::vector<std::uint8_t> bin;

    // A view and an accessor of float vectors; returns the accessor's number.
    int floats(const std::vector<float>& data, int components) {
        static const char* kTypes[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
        int view = addView(data.data(), data.size() * sizeof(float));
        Json a = {{"bufferView", view},
                  {"componentType", 5126},
                  {"count", data.size() / static_cast<std::size_t>(components)},
                  {"type", kTypes[components]}};
        if (components == 3) {
            std::vector<float> lo(3, 1e30f), hi(3, -1e30f);
            for (std::size_t i = 0; i < data.size(); ++i)
                lo[i % 3] = std::min(lo[i % 3], data[i]), hi[i % 3] = std::max(hi[i % 3], data[i]);
            a["min"] = lo, a["max"] = hi;
        }
        doc["accessors"].push_back(a);
        return static_cast<int>(doc["accessors"].size()) - 1;
    }

    // A view and an accessor of `count` elements of any component type (glTF's number) and type.
    template <class T>
    int data(const std::vector<T>& values, int componentType, const char* type, bool normalized = false) {
        int view = addView(values.data(), values.size() * sizeof(T));
        std::size_t per = std::string(type) == "MAT4"     ? 16
                          : std::string(type) == "SCALAR" ? 1
                                                          : type[3] - '0';
        Json a = {{"bufferView", view},
                  {"componentType", componentType},
                  {"count", values.size() / per},
                  {"type", type}};
        if (normalized) a["normalized"] = true;
        doc["accessors"].push_back(a);
        return static_cast<int>(doc["accessors"].size()) - 1;
    }

    int indices(const std::vector<std::uint32_t>& data) {
        int view = addView(data.data(), data.size() * sizeof(std::uint32_t));
        doc["accessors"].push_back(
            {{"bufferView", view}, {"componentType", 5125}, {"count", data.size()}, {"type", "SCALAR"}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }

    // An image stored in the buffer.
    int image(const std::vector<std::uint8_t>& bytes, const char* mime = "image/png") {
        int view = addView(bytes.data(), bytes.size());
        doc["images"].push_back({{"bufferView", view}, {"mimeType", mime}});
        doc["textures"].push_back({{"source", doc["images"].size() - 1}});
        return static_cast<int>(doc["textures"].size()) - 1;
    }

    // Faces of an axis-aligned box from lo to hi, split into `parts` primitives of whole faces,
    // primitive k drawn with material `materials[k]`.
    void box(const std::string& name, const float lo[3], const float hi[3],
             const std::vector<int>& materials) {
        Json mesh = {{"name", name}, {"primitives", Json::array()}};
        std::size_t perPart = 6 / materials.size();
        for (std::size_t k = 0; k < materials.size(); ++k) {
            std::vector<float> pos, nrm, uv;
            std::vector<std::uint32_t> idx;
            for (std::size_t f = k * perPart; f < (k + 1) * perPart; ++f)
                face(static_cast<int>(f), lo, hi, pos, nrm, uv, idx);
            Json prim = {
                {"attributes",
                 {{"POSITION", floats(pos, 3)}, {"NORMAL", floats(nrm, 3)}, {"TEXCOORD_0", floats(uv, 2)}}},
                {"indices", indices(idx)}};
            if (materials[k] >= 0) prim["material"] = materials[k];
            mesh["primitives"].push_back(prim);
        }
        doc["meshes"].push_back(mesh);
    }

    std::string text() {
        doc["buffers"] =
            Json::array({{{"byteLength", bin.size()},
                          {"uri", "data:application/octet-stream;base64," + engine::Base64::encode(bin)}}});
        return doc.dump(1);
    }

    void write(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text();
    }

  private:
    int addView(const void* data, std::size_t bytes) {
        while (bin.size() % 4) bin.push_back(0);
        std::size_t offset = bin.size();
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, data, bytes);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }

    // Face f of the box: 0/1 = -x/+x, 2/3 = -y/+y, 4/5 = -z/+z, wound counter-clockwise seen from
    // outside (in the file's right-handed axes).
    static void face(int f, const float lo[3], const float hi[3], std::vector<float>& pos,
                     std::vector<float>& nrm, std::vector<float>& uv, std::vector<std::uint32_t>& idx) {
        int axis = f / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
        bool plus = f % 2 == 1;
        auto base = static_cast<std::uint32_t>(pos.size() / 3);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            float p[3];
            p[axis] = plus ? hi[axis] : lo[axis];
            p[u] = c[0] ? hi[u] : lo[u];
            p[v] = c[1] ? hi[v] : lo[v];
            float n[3] = {0, 0, 0};
            n[axis] = plus ? 1.0f : -1.0f;
            pos.insert(pos.end(), p, p + 3);
            nrm.insert(nrm.end(), n, n + 3);
            uv.insert(uv.end(), {c[0], c[1]});
        }
        // u x v points along +axis, so the corners run counter-clockwise seen from the + side.
        if (plus)
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
};

// The standard fixture: a "Body" node with a two-part box mesh (a textured and a metallic
// material), and a child "Hat" that shows the same mesh turned and scaled.
inline GltfFixture toyModel() {
    GltfFixture g;
    // Only the start of a PNG: the engine keeps pictures encoded, it never decodes them.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 0};
    int tex = g.image(png);
    g.doc["materials"] = Json::array({{{"name", "Paint"},
                                       {"pbrMetallicRoughness",
                                        {{"baseColorFactor", {1.0, 0.5, 0.25, 1.0}},
                                         {"baseColorTexture", {{"index", tex}}},
                                         {"metallicFactor", 0.0}}}},
                                      {{"name", "Steel"},
                                       {"pbrMetallicRoughness",
                                        {{"baseColorFactor", {0.8, 0.8, 0.8, 1.0}},
                                         {"metallicFactor", 1.0},
                                         {"roughnessFactor", 0.25}}}}});
    const float lo[3] = {-1, 0, -0.5f}, hi[3] = {1, 1, 0.25f};
    g.box("Box", lo, hi, {0, 1});
    g.doc["nodes"] =
        Json::array({{{"name", "Body"}, {"mesh", 0}, {"translation", {0.0, 1.0, 2.0}}, {"children", {1}}},
                     {{"name", "Hat"},
                      {"mesh", 0},
                      {"translation", {0.0, 1.0, 0.0}},
                      {"scale", {0.5, 0.5, 0.5}},
                      {"rotation", {0.0, 0.7071068, 0.0, 0.7071068}}}});
    g.doc["scenes"] = Json::array({{{"nodes", {0}}}});
    g.doc["scene"] = 0;
    return g;
}

// A skinned column: a box 1 wide from y 0 to 2 (node "Column") bound to two joints, "Low" at
// (0, 0.5, 0) and "High" at (0, 1.5, 0.25) in the file's axes (the engine's (0, 1.5, -0.25)). A
// vertex at the bottom follows Low alone; one at the top follows High by 3 and Low by 1, written
// as 1.5 and 0.5 (weights that sum to 2), or with `byteWeights` as normalised bytes 191 and 64.
// Accessors: 0 POSITION, 3 indices, 4 JOINTS_0, 5 WEIGHTS_0, 6 inverse binds.
inline GltfFixture skinnedColumn(bool byteWeights = false) {
    GltfFixture g;
    const float lo[3] = {-0.5f, 0, -0.5f}, hi[3] = {0.5f, 2, 0.5f};
    g.box("Column", lo, hi, {-1});
    std::vector<float> pos;
    {
        // The box's positions, to weigh each vertex by its height.
        const Json& a = g.doc["accessors"][0];
        const Json& v = g.doc["bufferViews"][a["bufferView"].get<int>()];
        pos.resize(a["count"].get<std::size_t>() * 3);
        std::memcpy(pos.data(), g.bin.data() + v["byteOffset"].get<std::size_t>(),
                    pos.size() * sizeof(float));
    }
    std::vector<std::uint16_t> joints;
    std::vector<float> weights;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < pos.size(); i += 3) {
        bool top = pos[i + 1] > 1;
        joints.insert(joints.end(), {static_cast<std::uint16_t>(top ? 1 : 0), 0, 0, 0});
        weights.insert(weights.end(), {top ? 1.5f : 1.0f, top ? 0.5f : 0.0f, 0, 0});
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(top ? 191 : 255),
                                   static_cast<std::uint8_t>(top ? 64 : 0), 0, 0});
    }
    Json& attributes = g.doc["meshes"][0]["primitives"][0]["attributes"];
    attributes["JOINTS_0"] = g.data(joints, 5123, "VEC4");
    attributes["WEIGHTS_0"] = byteWeights ? g.data(bytes, 5121, "VEC4", true) : g.data(weights, 5126, "VEC4");
    std::vector<float> binds = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.5f, 0,      1,
                                1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, -0.25f, 1};
    g.doc["skins"] =
        Json::array({{{"joints", {1, 2}}, {"inverseBindMatrices", g.data(binds, 5126, "MAT4")}}});
    g.doc["nodes"] = Json::array({{{"name", "Column"}, {"mesh", 0}, {"skin", 0}},
                                  {{"name", "Low"}, {"translation", {0.0, 0.5, 0.0}}},
                                  {{"name", "High"}, {"translation", {0.0, 1.5, 0.25}}}});
    g.doc["scenes"] = Json::array({{{"nodes", {0, 1, 2}}}});
    return g;
}

}  // namespace testing_gltf
