// Building a level-sized scene from content: 1000 template instances with overrides and
// references, plus writing it back in the stable form.
#include <benchmark/benchmark.h>

#include "../../tests/engine/content/ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonFormat.h"
#include "engine/content/ObjectWriter.h"
#include "engine/core/Scene.h"

namespace {

using engine::Json;

// A temporary content variant with one asset, one template and a scene list, plus a level document
// kept in memory. `variant` is declared before `library`, so the folder the library was loaded
// from outlives it.
struct Level {
    contenttest::TempVariant variant;
    std::unique_ptr<engine::ContentLibrary> library;
    Json doc;

    explicit Level(int count) {
        contenttest::registerTestTypes();
        variant.write("assets/values.json", R"({"assets": [{"id": "speed", "type": "TestValue"}]})");
        variant.write("templates/Gate.json", R"({"object": {"name": "Gate",
            "components": [{"type": "Everything", "fields": {"target": "Gate/Sign", "marker": "Gate/Sign",
                                                               "value": "speed", "numbers": [1, 2, 3]}}],
            "children": [{"name": "Sign", "components": [{"type": "Marker"}]}, {"name": "Post"}]}})");
        variant.scenes({"Loader", "Level 1", "Range"});
        library = std::make_unique<engine::ContentLibrary>(variant.dir());
        library->load();
        Json objects = Json::array();
        objects.push_back({{"name", "Player"}});
        // Each instance differs from the template: "Gate 3" stands at z = 6, its Sign's Marker
        // gets number 3, and its target changes from its own Sign to the Player. With the Player,
        // a count of 1000 gives 1001 root entries.
        for (int i = 0; i < count; ++i)
            objects.push_back(
                {{"template", "Gate"},
                 {"name", "Gate " + std::to_string(i)},
                 {"position", {0.0, 0.0, 2.0 * i}},
                 {"overrides",
                  Json::array({{{"object", "Sign"}, {"component", "Marker"}, {"fields", {{"number", i}}}},
                               {{"component", "Everything"}, {"fields", {{"target", "Player"}}}}})}});
        doc = {{"objects", objects}};
    }
};

void BM_BuildLevelOf1000Instances(benchmark::State& state) {
    Level level(1000);
    engine::Runtime rt;
    for (auto _ : state) {
        engine::ContentErrors errors;
        // The scene is local to the iteration, so the timing covers creating and destroying it as
        // well as building its objects.
        engine::Scene scene(rt, "Level 1", 1);
        if (!level.library->buildScene(level.doc, "bench.json", scene, errors))
            state.SkipWithError("did not build");
        benchmark::DoNotOptimize(scene.roots().size());
    }
}
BENCHMARK(BM_BuildLevelOf1000Instances)->Unit(benchmark::kMillisecond);

void BM_ParseLevelText(benchmark::State& state) {
    Level level(1000);
    // The text is made once before the loop, so only parsing it is timed.
    std::string text = engine::formatJson(level.doc);
    for (auto _ : state) {
        engine::ContentErrors errors;
        auto doc = engine::parseJson(text, "bench.json", errors);
        benchmark::DoNotOptimize(doc);
    }
    // The text is the same in each iteration, so its size times the iterations gives the bytes
    // parsed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLevelText)->Unit(benchmark::kMillisecond);

// The scene is built once, untimed. The loop then times both halves of writing: turning the scene
// into JSON and formatting that as text.
void BM_WriteLevelInStableForm(benchmark::State& state) {
    Level level(1000);
    engine::Runtime rt;
    engine::ContentErrors errors;
    engine::Scene scene(rt, "Level 1", 1);
    level.library->buildScene(level.doc, "bench.json", scene, errors);
    for (auto _ : state) benchmark::DoNotOptimize(engine::formatJson(engine::sceneToJson(scene)));
}
BENCHMARK(BM_WriteLevelInStableForm)->Unit(benchmark::kMillisecond);

}  // namespace
