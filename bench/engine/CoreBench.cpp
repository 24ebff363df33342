// Frame-loop cost per component update, and template instantiation cost.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

void BM_ComponentUpdate(benchmark::State& state) {
    engine::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rt.activeScene().createObject("o")->addComponent<Ticker>();
    // One untimed frame runs first, keeping first-frame work out of the measurement.
    rt.frame();
    for (auto _ : state) rt.frame();
    state.SetItemsProcessed(state.iterations() * n);
    // The rate divides the count by elapsed seconds and the inversion makes that seconds per
    // update, so 10000 updates in 20 microseconds give 2e-9, shown as 2n.
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy20(benchmark::State& state) {
    engine::TypeRegistry::instance().add<Ticker, engine::Component>("Ticker");
    engine::Runtime rt;
    auto proto = engine::SceneObject::createDetached("T");
    for (int i = 0; i < 19; ++i) {
        // The first four pieces become children of the root, and must exist before the other 15
        // are spread under them by i % 4. With the root that makes 20 objects, 19 of them carrying
        // a Ticker.
        auto* parent = i < 4 ? proto.get() : proto->child(static_cast<std::size_t>(i % 4));
        parent->adoptChild(engine::SceneObject::createDetached("c"))->addComponent<Ticker>();
    }
    for (auto _ : state) {
        engine::SceneObject* o = rt.activeScene().instantiate(*proto);
        // Destroying the copy at once keeps the scene from growing between iterations.
        o->destroyImmediate();
    }
}
BENCHMARK(BM_InstantiateAndDestroy20)->Unit(benchmark::kMicrosecond);

}  // namespace
