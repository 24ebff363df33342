// Feeds arbitrary bytes through the scene loader as the text of a scene file. Whatever the input,
// loading must end in either a built scene or located errors: never a crash, a leak or undefined
// behaviour. The variant it loads against has assets and a template, so references resolve.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "../engine/content/ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"

namespace {

struct Fixture {
    contenttest::TempVariant variant;
    std::unique_ptr<engine::ContentLibrary> library;
    std::unique_ptr<engine::Runtime> runtime;

    Fixture() {
        contenttest::registerTestTypes();
        variant.write("assets/values.json",
                      R"({"assets": [{"id": "speed", "type": "TestValue", "fields": {"Value": 2}},
                                                         {"id": "other", "type": "OtherValue", "fields": {"inner": "speed"}}]})");
        variant.write("templates/Gate.json", R"({"object": {"name": "Gate",
            "components": [{"type": "Everything", "fields": {"target": "Gate/Sign", "marker": "Gate/Sign:Marker"}}],
            "children": [{"name": "Sign", "components": [{"type": "Marker"}]}]}})");
        variant.write("templates/Loop.json",
                      R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})");
        variant.scenes({"Loader", "Level 1", "Range"});
        library = std::make_unique<engine::ContentLibrary>(variant.dir());
        library->load();
        runtime = std::make_unique<engine::Runtime>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ContentErrors errors;
    engine::Scene scene(*fixture.runtime, "Fuzz", -1);
    bool built = fixture.library->buildSceneText(text, "fuzz.json", scene, errors);
    if (built != errors.empty()) __builtin_trap();  // success and errors must agree
    return 0;
}
