/*
 * Turns a content folder, a store or the scene trees into hex strings that can be compared. Each
 * public function walks its input in a set order, feeds it through one FingerprintHash and returns
 * the digits. The order and framing of the bytes are part of the result, so changing either makes
 * new hashes differ from those kept earlier.
 */
#include "game/session/ReplayFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/store/Store.h"

namespace game {

namespace {

class FingerprintHash {
  public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // FNV-1a does the XOR before the multiply, and the 64-bit product is meant to wrap.
        for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Strings carry their length so that "ab"+"c" and "a"+"bc" differ.
    void text(const std::string& s) {
        const std::uint64_t n = s.size();
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    void real(float f) {
        // The raw bits are hashed, so 0.0 and -0.0 count as different.
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    std::string hex() const {
        // Sixteen digits and the terminator; zero padding keeps the length fixed, so 255 gives
        // 00000000000000ff.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
        return buf;
    }

  private:
    std::uint64_t h_ = 14695981039346656037ull;
};

void hashObjectTree(FingerprintHash& h, const engine::SceneObject& o) {
    h.text(o.name());
    const unsigned char active = o.activeInHierarchy() ? 1 : 0;
    h.bytes(&active, 1);
    const engine::Vec3 p = o.position(), s = o.lossyScale();
    const engine::Quat q = o.rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) h.real(f);
    for (const auto& child : o.children()) hashObjectTree(h, *child);
}

}  // namespace

std::string contentHash(const std::string& folder) {
    namespace fs = std::filesystem;
    // An existing folder without files still gets a hash, cbf29ce484222325, which is the untouched
    // start value.
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return "";
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no specified order, so without the sort the same files could hash
    // differently.
    std::sort(files.begin(), files.end());
    FingerprintHash h;
    for (const fs::path& file : files) {
        h.text(fs::relative(file, folder, ec).generic_string());
        std::ifstream in(file, std::ios::binary);
        h.text(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return h.hex();
}

std::string storeHash(const engine::Store& store) {
    std::vector<std::string> keys = store.keys();
    std::sort(keys.begin(), keys.end());
    FingerprintHash h;
    for (const std::string& key : keys) {
        h.text(key);
        if (auto i = store.findInt(key)) {
            // The type letter keeps an integer and a float with the same bytes apart.
            h.bytes("i", 1);
            h.bytes(&*i, sizeof *i);
        } else if (auto f = store.findFloat(key)) {
            h.bytes("f", 1);
            h.real(*f);
        } else if (auto s = store.findString(key)) {
            h.bytes("s", 1);
            h.text(*s);
        }
    }
    return h.hex();
}

std::string posesHash(engine::Runtime& runtime) {
    FingerprintHash h;
    for (engine::Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
        h.text(scene->name());
        for (const auto& root : scene->roots()) hashObjectTree(h, *root);
    }
    return h.hex();
}

}  // namespace game
