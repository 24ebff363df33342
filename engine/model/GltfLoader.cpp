/*
 * Turns the bytes of a glTF model into a ModelFile in the engine's left-handed axes. loadGltf
 * checks the file's size, lets tinygltf parse it with file callbacks confined to the model's
 * folder, then hands the parsed model to a GltfReader. The reader converts images, materials,
 * meshes and nodes, and finally the skins, which need the meshes and nodes in place. Problems go
 * into one shared error list and reading carries on past many of them, so one load can report
 * several; a single new error makes the result null.
 */
#include "engine/model/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/model/GltfSkin.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Levels counted from a root, which is level 0. The message in checkDepth spells the number out,
// so the two change together.
constexpr int kMaxNodeDepth = 64;

// The file system as the glTF reader sees it: no expansion of '~' or variables in a URI, and no
// file outside the model's folder (a URI of "../../x" names nothing).
struct ModelFolder {
    fs::path dir;
    std::string refused;

    // Compares paths component by component after links and ".." are resolved. With dir "/m",
    // "/m/t/a.bin" gives "t/a.bin" and passes, while "/m2/a.bin" gives "../m2/a.bin" and fails,
    // which a plain text prefix test would let through. A path that cannot be resolved, or has no
    // relative form, counts as outside.
    bool inside(const std::string& path) const {
        std::error_code ec;
        fs::path p = fs::weakly_canonical(fs::path(path), ec);
        if (ec) return false;
        auto rel = p.lexically_relative(dir);
        return !rel.empty() && *rel.begin() != "..";
    }
};

// The file in one read of its known size (a character at a time, reading took a third of a
// model's load); false when fewer bytes came.
template <typename Bytes>
bool readWholeFile(const fs::path& path, std::size_t size, Bytes& out) {
    // The buffer gets its full size first so that the stream can write straight into it.
    out.resize(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    auto got = static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0));
    // Shrinks to what really came, so a short read leaves no zero padding that could pass for file
    // data. A file that cannot be opened yields an empty buffer.
    out.resize(got);
    return got == size;
}

bool gltfFileExists(const std::string& path, void* user) {
    // The user pointer is the ModelFolder that loadGltf registered with the callbacks. A file
    // outside it is reported as not existing.
    auto* folder = static_cast<ModelFolder*>(user);
    std::error_code ec;
    return folder->inside(path) && fs::is_regular_file(path, ec);
}

std::string gltfExpandPath(const std::string& path, void*) {
    return path;
}

bool gltfReadFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    auto* folder = static_cast<ModelFolder*>(user);
    std::error_code ec;
    // The folder test comes first, so nothing outside is even looked at. A failing file_size
    // returns the largest value of its type, which is over the limit, so that case is refused here
    // as well.
    if (!folder->inside(path) || !fs::is_regular_file(path, ec) ||
        fs::file_size(path, ec) > kMaxModelFileBytes) {
        if (err)
            *err += "refused to read '" + path + "' (not a file of at most 64 MiB in the model's folder)\n";
        return false;
    }
    return readWholeFile(path, static_cast<std::size_t>(fs::file_size(path, ec)), *out);
}

// The reader's callback set has a slot for writing; this one fails with a message, so parsing a
// model cannot change files.
bool gltfWriteFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are read only\n";
    return false;
}

// Pictures stay encoded: the renderer decodes what it draws. One in a buffer view is taken from
// the view later, once the view is checked against its buffer (the reader hands it over unchecked).
bool gltfKeepImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
    // A negative bufferView means the picture came from its own file or a data URI, and these
    // bytes are then copied. For one in a buffer view the image stays empty until readImages fills
    // it.
    if (image->bufferView < 0 && size > 0) image->image.assign(bytes, bytes + size);
    // Tells tinygltf that the image holds encoded bytes, not decoded pixels.
    image->as_is = true;
    // Accepts whatever came, so that parsing goes on; readImages later judges the bytes and names
    // the image in its error.
    return true;
}

// Looks at the leading signature only, not at the declared MIME type. The size tests come before
// the bytes are touched, so an empty or tiny buffer is simply no picture.
bool isPicture(const std::vector<unsigned char>& b) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G'};
    return (b.size() > 4 && std::memcmp(b.data(), png, 4) == 0) ||
           (b.size() > 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff);
}

// A number of the file as a float: beyond the float range it is clamped, and NaN reads 0.
float toFloat(double v) {
    // Needs its own test because clamp compares, and comparisons with NaN are false, so NaN would
    // come through unchanged. The clamp must precede the cast, since converting a double beyond
    // the float range is undefined: 1e39 becomes FLT_MAX.
    if (std::isnan(v)) return 0;
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// glTF is right-handed, the engine left-handed: z turns over.
Vec3 flipZ(Vec3 v) {
    return {v.x, v.y, -v.z};
}

// Converts one parsed model. It keeps references to the model and the error list, so both must
// outlive it. The helpers report through error() and mostly carry on with a placeholder or leave
// an element out; read() decides at the end whether the result may be used.
class GltfReader {
  public:
    GltfReader(const tinygltf::Model& m, std::string file, std::string id, ContentErrors& errors)
        : m_(m), file_(std::move(file)), id_(std::move(id)), errors_(errors), start_(errors.size()) {}

    std::shared_ptr<ModelFile> read() {
        // A required extension means the file cannot be shown properly without it, so each one
        // listed is an error. Extensions that are merely used pass without a word.
        for (const std::string& ext : m_.extensionsRequired)
            error("/extensionsRequired", "extension " + ext + " is required by the file but not supported");
        auto out = std::make_shared<ModelFile>();
        out->id = id_;
        // Must exist before mesh() runs, because the meshes take a share of this list.
        images_ = std::make_shared<std::vector<ModelImage>>();
        readImages();
        for (std::size_t i = 0; i < m_.materials.size(); ++i) out->materials.push_back(material(i));
        for (std::size_t i = 0; i < m_.meshes.size(); ++i) {
            std::vector<int> mats;
            // mesh() fills mats with one entry for each primitive it keeps, so
            // primitiveMaterials[i][k] belongs to primitive k of the converted mesh i, not of the
            // file's mesh.
            out->meshes.push_back(mesh(i, mats));
            out->primitiveMaterials.push_back(std::move(mats));
        }
        // Nodes come before skins because readSkins marks the nodes that carry one, and it also
        // looks into the converted meshes.
        readNodes(*out);
        readSkins(skinAccess(), *out);
        // Compares with the count at construction, not with zero, as the caller's list may already
        // hold errors of other files.
        if (errors_.size() != start_) return nullptr;
        return out;
    }

  private:
    void error(const std::string& where, std::string message) {
        errors_.push_back({file_, where, std::move(message)});
    }
    static std::string at(const char* list, std::size_t i) { return jsonPointer(std::string("/") + list, i); }
    // Gives the skin code the same error list and accessor checks as this class, so a skin error
    // also makes read() return null. The callbacks capture this and are valid only while the
    // reader lives.
    GltfSkinAccess skinAccess() {
        return {m_,
                [this](const std::string& where, std::string message) { error(where, std::move(message)); },
                [this](int index, int components, const std::string& where, std::vector<float>& out) {
                    return floats(index, components, where, out);
                }};
    }

    void readImages() {
        for (std::size_t i = 0; i < m_.images.size(); ++i) {
            const tinygltf::Image& img = m_.images[i];
            ModelImage out{img.mimeType, img.image};
            // On failure viewBytes has already reported the view, so the picture test is skipped
            // and the image is not reported twice.
            if (img.bufferView >= 0 && !viewBytes(img.bufferView, out.bytes)) {
                images_->push_back({});  // keeps the numbers of the pictures after it
                continue;
            }
            // An image left without bytes fails this test too. It is still added to the list,
            // since position is what "#image" names refer to.
            if (!isPicture(out.bytes)) error(at("images", i), "expected a PNG or JPEG picture");
            images_->push_back(std::move(out));
        }
    }

    // The bytes of a buffer view (its index already checked by the reader).
    bool viewBytes(int index, std::vector<unsigned char>& out) {
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<std::size_t>(index)];
        const auto& data = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
        // Written as a subtraction because offset plus length could wrap around. With 100 bytes of
        // data, offset 90 and length 20, the test is 20 > 10 and the view is refused. The first
        // half of the condition keeps the subtraction from going below zero.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) {
            error(at("bufferViews", static_cast<std::size_t>(index)),
                  "the view runs past the end of buffer " + std::to_string(v.buffer) + " (" +
                      std::to_string(data.size()) + " bytes)");
            return false;
        }
        auto first = data.begin() + static_cast<std::ptrdiff_t>(v.byteOffset);
        out.assign(first, first + static_cast<std::ptrdiff_t>(v.byteLength));
        return true;
    }

    Material material(std::size_t i) {
        const tinygltf::Material& g = m_.materials[i];
        const std::string where = at("materials", i);
        const auto& pbr = g.pbrMetallicRoughness;
        Material out;
        // Without exactly four numbers the colour keeps Material's default. Alpha counts only in
        // BLEND mode; in the other modes the colour is made opaque whatever the file's fourth
        // number says.
        auto f = pbr.baseColorFactor;
        if (f.size() == 4)
            out.color = {toFloat(f[0]), toFloat(f[1]), toFloat(f[2]),
                         g.alphaMode == "BLEND" ? toFloat(f[3]) : 1.0f};
        // The lighting has no metal term: a metal shows its colour in highlights, not in diffuse
        // light, so its base colour is dimmed by how metallic it is.
        float metallic = std::clamp(toFloat(pbr.metallicFactor), 0.0f, 1.0f);
        // Fully metallic halves the colour: 0.8 becomes 0.4. At metallic 0.5 the factor is 0.75.
        // Alpha is left alone.
        float dim = 1 - 0.5f * metallic;
        out.color.r *= dim, out.color.g *= dim, out.color.b *= dim;
        out.setFloat("_Metallic", metallic);
        // Smoothness is roughness turned round, so roughness 0.3 gives 0.7.
        out.setFloat("_Smoothness", 1 - std::clamp(toFloat(pbr.roughnessFactor), 0.0f, 1.0f));
        if (int t = pbr.baseColorTexture.index; t >= 0) {
            std::string tw = jsonPointer(where, "pbrMetallicRoughness") + "/baseColorTexture";
            // A material names a texture, and the texture names an image; both numbers are checked
            // before use. The resulting name carries the image's number: texture 0 with source 2
            // in the model "a" gives "a#image2".
            if (static_cast<std::size_t>(t) >= m_.textures.size())
                error(tw + "/index", "expected a texture of the file");
            else if (int s = m_.textures[static_cast<std::size_t>(t)].source;
                     s < 0 || static_cast<std::size_t>(s) >= m_.images.size())
                error(at("textures", static_cast<std::size_t>(t)) + "/source",
                      "expected an image of the file");
            else
                out.mainTexture = id_ + "#image" + std::to_string(s);
            if (pbr.baseColorTexture.texCoord != 0)
                error(tw + "/texCoord", "expected 0 (only the first UV set is supported)");
        }
        return out;
    }

    // The accessor's elements as floats (integer components normalised when the accessor says so).
    bool floats(int index, int components, const std::string& where, std::vector<float>& out) {
        // Also covers the -1 that stands for a missing reference.
        if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size()) {
            error(where, "expected an accessor of the file");
            return false;
        }
        const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
        const std::string aw = at("accessors", static_cast<std::size_t>(index));
        if (a.sparse.isSparse) {
            error(aw + "/sparse", "sparse accessors are not supported");
            return false;
        }
        // Callers say how many numbers they expect for an element, such as 3 for positions, and
        // index the output on that basis, so another count cannot be let through.
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components) {
            error(aw + "/type", "expected " + std::string(components == 1 ? "SCALAR" : "VEC") +
                                    (components == 1 ? "" : std::to_string(components)));
            return false;
        }
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        // For an unknown component type this is negative, which makes the element size passed to
        // view() negative and is refused there.
        int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // Must come before the resize: view() makes sure the count is no larger than the view's
        // byte length, so a made-up count cannot ask for a huge allocation.
        if (!view(a, aw, components * size, base, stride)) return false;
        out.resize(a.count * static_cast<std::size_t>(components));
        // Packs the elements tightly whatever the stride. For three floats an element and a stride
        // of 24, component 1 of element 2 is read at byte 2 * 24 + 4 = 52 and lands in out[7].
        for (std::size_t e = 0; e < a.count; ++e)
            for (int c = 0; c < components; ++c)
                out[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = component(
                    base + e * stride + static_cast<std::size_t>(c * size), a.componentType, a.normalized);
        return true;
    }

    static float component(const unsigned char* p, int type, bool normalized) {
        // The argument serves only to pick the type and so the number of bytes. They are copied
        // because p can have any alignment, where reading through a cast pointer would be
        // undefined.
        auto get = [p](auto v) {
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                return get(float{});
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                // Normalised, 255 becomes 1 and 51 becomes 0.2; otherwise the whole number itself
                // is returned.
                return get(std::uint8_t{}) / (normalized ? 255.0f : 1.0f);
            case TINYGLTF_COMPONENT_TYPE_BYTE:
                // The signed range has one more value below zero than above: -128 / 127 is about
                // -1.008, which the max brings back to -1. Shorts have the same case at -32768.
                return normalized ? std::max(get(std::int8_t{}) / 127.0f, -1.0f) : get(std::int8_t{});
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return get(std::uint16_t{}) / (normalized ? 65535.0f : 1.0f);
            case TINYGLTF_COMPONENT_TYPE_SHORT:
                return normalized ? std::max(get(std::int16_t{}) / 32767.0f, -1.0f) : get(std::int16_t{});
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                return static_cast<float>(get(std::uint32_t{}));
            default:
                return 0;
        }
    }

    // Indices are read as integers: a float cannot hold every 32-bit index.
    static std::uint32_t index(const unsigned char* p, int type) {
        // As a float, 16777217 would turn into 16777216 and name the wrong vertex.
        std::uint8_t b = 0;
        std::uint16_t h = 0;
        std::uint32_t w = 0;
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return std::memcpy(&b, p, 1), b;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return std::memcpy(&h, p, 2), h;
            // Reads four bytes for any type not named above, so it relies on indices() having
            // refused all but the three unsigned types.
            default:
                return std::memcpy(&w, p, 4), w;
        }
    }

    // Where an accessor's elements lie, checked against its view and buffer.
    bool view(const tinygltf::Accessor& a, const std::string& aw, int elementBytes,
              const unsigned char*& base, std::size_t& stride) {
        // The size comes from tinygltf's lookup, which gives a negative number for types it does
        // not know.
        if (elementBytes <= 0) {
            error(aw + "/componentType", "expected a known component type");
            return false;
        }
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size()) {
            error(aw + "/bufferView", "expected a buffer view of the file");
            return false;
        }
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        const std::string vw = at("bufferViews", static_cast<std::size_t>(a.bufferView));
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_.buffers.size()) {
            error(vw + "/buffer", "expected a buffer of the file");
            return false;
        }
        const auto& data = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset) {
            error(vw, "the view runs past the end of buffer " + std::to_string(v.buffer) + " (" +
                          std::to_string(data.size()) + " bytes)");
            return false;
        }
        // A stride of 0 means the elements are packed, so a VEC3 of floats then steps by 12 bytes.
        // A given stride lets several attributes share one view.
        stride = v.byteStride ? v.byteStride : static_cast<std::size_t>(elementBytes);
        // Counts and strides past the view's length are refused before they are multiplied, so the
        // product cannot wrap around.
        bool fits = a.byteOffset <= v.byteLength && a.count <= v.byteLength && stride <= v.byteLength;
        // The last element needs only its own bytes, not a whole stride. Offset 12, stride 24,
        // count 3 and 12-byte elements need 12 + 48 + 12 = 72 bytes. An empty accessor needs none,
        // and the separate case keeps count - 1 from wrapping.
        std::size_t need = !fits || a.count == 0 ? 0
                                                 : a.byteOffset + stride * (a.count - 1) +
                                                       static_cast<std::size_t>(elementBytes);
        if (!fits || need > v.byteLength) {
            error(aw, "the accessor's " + std::to_string(a.count) +
                          " elements run past the end of buffer view " + std::to_string(a.bufferView));
            return false;
        }
        // Points into the model's own buffer, so it is valid only as long as the model is. Both
        // offsets count: the view's within the buffer and the accessor's within the view.
        base = data.data() + v.byteOffset + a.byteOffset;
        return true;
    }

    bool indices(const tinygltf::Primitive& p, const std::string& pw, std::size_t vertices,
                 std::vector<std::uint32_t>& out) {
        // Without an index accessor the vertices are used once each in file order, so six of them
        // give 0 to 5, two triangles.
        if (p.indices < 0) {
            out.resize(vertices);
            for (std::size_t i = 0; i < vertices; ++i) out[i] = static_cast<std::uint32_t>(i);
            return true;
        }
        const std::string iw = pw + "/indices";
        if (static_cast<std::size_t>(p.indices) >= m_.accessors.size()) {
            error(iw, "expected an accessor of the file");
            return false;
        }
        const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(p.indices)];
        const std::string aw = at("accessors", static_cast<std::size_t>(p.indices));
        int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        // Checked here because index() picks its read by component type alone and knows nothing of
        // sparse data.
        if (a.type != TINYGLTF_TYPE_SCALAR || a.sparse.isSparse ||
            (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
             a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
             a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
            error(aw, "expected indices: a dense SCALAR accessor of unsigned bytes, shorts or ints");
            return false;
        }
        const unsigned char* base = nullptr;
        std::size_t stride = 0;
        if (!view(a, aw, size, base, stride)) return false;
        out.resize(a.count);
        for (std::size_t i = 0; i < a.count; ++i) {
            out[i] = index(base + i * stride, a.componentType);
            // smoothNormals uses these numbers to address the vertices without looking again. With
            // 24 vertices the largest index accepted is 23.
            if (out[i] >= vertices) {
                error(aw, "index " + std::to_string(out[i]) + " at " + std::to_string(i) + " is past the " +
                              std::to_string(vertices) + " vertices");
                return false;
            }
        }
        // The index list is consumed in threes.
        if (out.size() % 3 != 0) {
            error(aw + "/count", "expected whole triangles (a multiple of 3)");
            return false;
        }
        return true;
    }

    // Fills one primitive, or reports why not and returns false, in which case mesh() leaves it
    // out. The vertex count from POSITION is the measure for the other attributes, the skin
    // weights and the indices, so positions are read first.
    bool primitive(const tinygltf::Primitive& p, const std::string& pw, ModelPrimitive& out) {
        // tinygltf leaves the mode at -1 when none is set, and glTF's default is triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) {
            error(pw + "/mode", "expected triangles (4); points, lines, strips and fans are not supported");
            return false;
        }
        // Drawn without them the shape would silently lose its deformation: a body bent in
        // pieces is a skinned mesh here.
        if (!p.targets.empty()) {
            error(pw + "/targets", "morph targets are not supported (skin the mesh to joints instead)");
            return false;
        }
        // Gives the accessor's number, or -1 when the primitive lacks the attribute.
        auto attr = [&p](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> pos, nrm, uv;
        if (attr("POSITION") < 0) {
            error(pw + "/attributes", "expected a POSITION attribute");
            return false;
        }
        if (!floats(attr("POSITION"), 3, pw + "/attributes/POSITION", pos)) return false;
        std::size_t n = pos.size() / 3;
        if (attr("NORMAL") >= 0 && !floats(attr("NORMAL"), 3, pw + "/attributes/NORMAL", nrm)) return false;
        if (attr("TEXCOORD_0") >= 0 && !floats(attr("TEXCOORD_0"), 2, pw + "/attributes/TEXCOORD_0", uv))
            return false;
        // An empty list means the attribute is absent, which is allowed. For 24 vertices the
        // normals must hold 72 floats and the UVs 48, or the loop below would read past their end.
        if ((!nrm.empty() && nrm.size() != n * 3) || (!uv.empty() && uv.size() != n * 2)) {
            error(pw + "/attributes", "expected every attribute to have as many elements as POSITION");
            return false;
        }
        // Returns true and leaves the skin list empty when the primitive has no joints or weights.
        if (!readSkinWeights(skinAccess(), p, pw, n, out)) return false;
        out.vertices.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            ModelVertex& v = out.vertices[i];
            v.position = flipZ({pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
            // Brought to unit length because normals stored as small integers are only roughly so.
            if (!nrm.empty()) v.normal = flipZ(Vec3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}.normalized());
            if (!uv.empty()) v.uv = {uv[i * 2], uv[i * 2 + 1]};
        }
        if (!indices(p, pw, n, out.indices)) return false;
        // The winding stays: turning z over also turns the axes' handedness, so triangles that ran
        // counter-clockwise seen from outside still do.
        if (nrm.empty()) smoothNormals(out);
        return true;
    }

    // Gives vertices a normal when the file has none. The cross products are added without
    // normalising them, and since their length is twice the triangle's area, larger triangles
    // weigh more. Triangles that share a vertex blend there; vertices that are not shared keep a
    // flat look.
    static void smoothNormals(ModelPrimitive& p) {
        for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            ModelVertex* v[3] = {&p.vertices[p.indices[t]], &p.vertices[p.indices[t + 1]],
                                 &p.vertices[p.indices[t + 2]]};
            // In left-handed axes the cross product of an outward-facing triangle points inwards.
            Vec3 n = Vec3::cross(v[2]->position - v[0]->position, v[1]->position - v[0]->position);
            // For (0,0,0), (1,0,0), (0,1,0), which faced +z in the file, the product is (0,0,-1):
            // outward again after z has turned over.
            for (ModelVertex* x : v) x->normal = x->normal + n;
        }
        // A vertex in no triangle, or only in triangles without area, has a zero sum that cannot
        // be normalised, so it gets the up direction.
        for (ModelVertex& v : p.vertices)
            v.normal = v.normal.sqrLength() > 0 ? v.normal.normalized() : Vec3::up();
    }

    std::shared_ptr<ModelMesh> mesh(std::size_t i, std::vector<int>& materials) {
        const tinygltf::Mesh& g = m_.meshes[i];
        auto out = std::make_shared<ModelMesh>();
        // The id names the mesh as content finds it again: by name while the name is its own.
        bool unique =
            !g.name.empty() && std::count_if(m_.meshes.begin(), m_.meshes.end(),
                                             [&g](const tinygltf::Mesh& o) { return o.name == g.name; }) == 1;
        // Two meshes named "Arm" at 1 and 2 get "#1" and "#2", while a lone "Body" gets "#Body". A
        // nameless mesh goes by its number too.
        out->setId(id_ + "#" + (unique ? g.name : std::to_string(i)));
        out->name = g.name;
        out->images = images_;
        // True for the first vertex of the whole mesh, not of each primitive, so the bounds take
        // in all the primitives together.
        bool first = true;
        for (std::size_t k = 0; k < g.primitives.size(); ++k) {
            const tinygltf::Primitive& p = g.primitives[k];
            ModelPrimitive prim;
            // The failure is already reported. Leaving the primitive out makes the list shorter
            // than the file's, which is how the skin code notices.
            if (!primitive(p, jsonPointer(at("meshes", i) + "/primitives", k), prim)) continue;
            for (const ModelVertex& v : prim.vertices)
                out->bounds.add(v.position, std::exchange(first, false));
            bool known = p.material >= 0 && static_cast<std::size_t>(p.material) < m_.materials.size();
            if (p.material >= 0 && !known)
                error(jsonPointer(at("meshes", i) + "/primitives", k) + "/material",
                      "expected a material of the file");
            // The flag is kept for the mesh as a whole: one double-sided material among its
            // primitives is enough to set it.
            if (known && m_.materials[static_cast<std::size_t>(p.material)].doubleSided)
                out->doubleSided = true;
            // Added together with the primitive below, so that the two lists stay in step; -1
            // stands for no material.
            materials.push_back(known ? p.material : -1);
            out->primitives.push_back(std::move(prim));
        }
        return out;
    }

    void readNodes(ModelFile& out) {
        // All nodes are converted first, so positions in out.nodes match the file's node numbers,
        // which children, roots and skins use.
        for (std::size_t i = 0; i < m_.nodes.size(); ++i) out.nodes.push_back(node(i));
        // Each node hangs under at most one parent, and no tree reaches back into itself.
        std::vector<int> parent(m_.nodes.size(), -1);
        for (std::size_t i = 0; i < m_.nodes.size(); ++i)
            for (int c : m_.nodes[i].children) {
                std::string cw = at("nodes", i) + "/children";
                // Only links that pass both tests are stored. A node listed as its own child is
                // refused under the same message as one with a second parent.
                if (c < 0 || static_cast<std::size_t>(c) >= m_.nodes.size())
                    error(cw, "expected nodes of the file");
                else if (parent[static_cast<std::size_t>(c)] >= 0 || static_cast<std::size_t>(c) == i)
                    error(cw, "node " + std::to_string(c) + " has two parents");
                else {
                    parent[static_cast<std::size_t>(c)] = static_cast<int>(i);
                    out.nodes[i].children.push_back(c);
                }
            }
        // Takes the file's default scene, or its first when none is named. A file without scenes
        // gets every parentless node as a root.
        if (!m_.scenes.empty()) {
            std::size_t s = m_.defaultScene >= 0 ? static_cast<std::size_t>(m_.defaultScene) : 0;
            if (s >= m_.scenes.size()) {
                error("/scene", "expected a scene of the file");
                return;
            }
            // A scene may list only nodes without a parent, otherwise a subtree would appear
            // twice. This needs the parent list complete, hence the order of the loops.
            for (int r : m_.scenes[s].nodes) {
                if (r < 0 || static_cast<std::size_t>(r) >= m_.nodes.size() ||
                    parent[static_cast<std::size_t>(r)] >= 0)
                    error(at("scenes", s) + "/nodes", "expected root nodes of the file");
                else
                    out.roots.push_back(r);
            }
        } else {
            for (std::size_t i = 0; i < m_.nodes.size(); ++i)
                if (parent[i] < 0) out.roots.push_back(static_cast<int>(i));
        }
        for (int r : out.roots) checkDepth(out, r, 0);
    }

    // Catches loops (a node among its own descendants) and trees too deep to build.
    void checkDepth(const ModelFile& f, int n, int depth) {
        // Level 64 is still accepted and 65 is not. Returning here also bounds the recursion.
        if (depth > kMaxNodeDepth) {
            error(at("nodes", static_cast<std::size_t>(n)), "nodes nested deeper than 64 levels");
            return;
        }
        for (int c : f.nodes[static_cast<std::size_t>(n)].children) checkDepth(f, c, depth + 1);
    }

    ModelNode node(std::size_t i) {
        const tinygltf::Node& g = m_.nodes[i];
        const std::string where = at("nodes", i);
        ModelNode out;
        // readSkin builds the same "Node 5" fallback for joint names, so the two must stay alike
        // for joints to match nodes by name.
        out.name = g.name.empty() ? "Node " + std::to_string(i) : g.name;
        if (g.mesh >= 0 && static_cast<std::size_t>(g.mesh) >= m_.meshes.size())
            error(where + "/mesh", "expected a mesh of the file");
        else
            out.mesh = g.mesh;
        auto d = toFloat;
        // A full matrix takes precedence; translation, rotation and scale are then not looked at.
        if (g.matrix.size() == 16) {
            const auto& m = g.matrix;  // column-major
            Vec3 cx{d(m[0]), d(m[1]), d(m[2])}, cy{d(m[4]), d(m[5]), d(m[6])}, cz{d(m[8]), d(m[9]), d(m[10])};
            out.position = flipZ({d(m[12]), d(m[13]), d(m[14])});
            // The scale of an axis is the length of its column: (0, 2, 0) gives 2.
            out.scale = {cx.length(), cy.length(), cz.length()};
            // The rotation below divides by the scale, so a column of length zero has to stop
            // here.
            if (out.scale.x <= 0 || out.scale.y <= 0 || out.scale.z <= 0) {
                error(where + "/matrix", "expected a matrix that scales every axis by more than 0");
                return out;
            }
            // The mirrored rotation S R S takes +z to -S(R z) and +y to S(R y).
            out.rotation =
                Quat::lookRotation(flipZ(cz * (1 / out.scale.z)) * -1.0f, flipZ(cy * (1 / out.scale.y)));
        } else {
            // Parts the file leaves out keep ModelNode's defaults.
            if (g.translation.size() == 3)
                out.position = flipZ({d(g.translation[0]), d(g.translation[1]), d(g.translation[2])});
            // Mirroring z reverses turns about x and y but not about z. A quarter turn about y,
            // (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
            if (g.rotation.size() == 4)
                out.rotation = Quat{-d(g.rotation[0]), -d(g.rotation[1]), d(g.rotation[2]), d(g.rotation[3])}
                                   .normalized();
            // Scale runs along the axes, so turning z over does not change it.
            if (g.scale.size() == 3) out.scale = {d(g.scale[0]), d(g.scale[1]), d(g.scale[2])};
        }
        return out;
    }

    const tinygltf::Model& m_;
    std::string file_, id_;
    ContentErrors& errors_;
    // Length of the error list when reading began.
    std::size_t start_;
    // One list shared by all meshes of the file, indexed by glTF image number.
    std::shared_ptr<std::vector<ModelImage>> images_;
};

}  // namespace

std::shared_ptr<ModelFile> loadGltf(const fs::path& file, const std::string& id, ContentErrors& errors) {
    const std::string name = file.string();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        errors.push_back({name, "", "no model file (expected a .gltf or .glb file)"});
        return nullptr;
    }
    const auto size = fs::file_size(file, ec);
    // The limit also keeps the size well within the unsigned int that tinygltf takes below.
    if (ec || size > kMaxModelFileBytes) {
        errors.push_back({name, "", ec ? "cannot be read: " + ec.message() : "larger than 64 MiB"});
        return nullptr;
    }
    std::string bytes;
    readWholeFile(file, static_cast<std::size_t>(size), bytes);
    // Made canonical because ModelFolder::inside compares it with canonical paths. It lives on the
    // stack and the callbacks point to it, so parsing has to finish inside this function.
    ModelFolder folder{fs::weakly_canonical(file, ec).parent_path(), {}};
    tinygltf::TinyGLTF reader;
    reader.SetFsCallbacks({gltfFileExists, gltfExpandPath, gltfReadFile, gltfWriteFile, &folder});
    reader.SetImageLoader(gltfKeepImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    const std::string base = folder.dir.string();
    // The content decides, not the file extension: a .glb starts with these four characters, and
    // anything else is parsed as JSON.
    bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
    bool ok = binary ? reader.LoadBinaryFromMemory(&model, &err, &warn,
                                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   static_cast<unsigned int>(bytes.size()), base)
                     : reader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                                  static_cast<unsigned int>(bytes.size()), base);
    // tinygltf ends its messages with line breaks, which are trimmed to fit one error entry. If it
    // gave no error text, its warnings are shown instead.
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        errors.push_back({name, "", "not a readable glTF 2.0 file: " + (err.empty() ? warn : err)});
        return nullptr;
    }
    // The reader works on the local model by reference, so the conversion must be complete before
    // this returns.
    return GltfReader(model, name, id, errors).read();
}

}  // namespace engine
