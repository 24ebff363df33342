// Feeds arbitrary bytes to the model reader as a model file (glTF text or binary, by its first
// bytes). Whatever the input, reading must end in a model or located errors: never a crash, a leak
// or undefined behaviour.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/model/GltfLoader.h"

namespace {

std::filesystem::path scratchFile() {
    auto dir = std::filesystem::temp_directory_path() / ("jp-fuzz-model-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / "fuzz.glb";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ContentErrors errors;
    auto model = engine::loadGltf(file, "models/fuzz.glb", errors);
    if (!model == errors.empty()) __builtin_trap();  // a model and errors must not come together
    return 0;
}
