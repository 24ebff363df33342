// Cost of one tween update with many float tweens running at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Every tween is kept looping so that the amount of work per iteration stays the same however many
// iterations the benchmark library chooses to run.
void BM_FloatTweenUpdate(benchmark::State& state) {
    engine::Runtime rt;
    engine::TweenSystem& tweens = engine::TweenSystem::of(rt);
    const int n = static_cast<int>(state.range(0));
    // Sized once, before the loop, because each tween's setter captures a raw pointer to its
    // element; growing the vector afterwards could move the elements and leave those pointers
    // dangling.
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        tweens.floatTween(0, 1, 1, [v](float x) { *v = x; }).setLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.advance(0.001f, 0.001f);  // start them all
    for (auto _ : state) {
        // The step is small against the loop length, and its cost is what gets timed; creation and
        // the first advance above stay outside the measured loop.
        tweens.advance(1e-4f, 1e-4f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    // An inverted rate is elapsed time divided by tweens updated. With 1000 tweens and 5
    // microseconds per advance it is 5e-9 seconds, shown as 5n.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_FloatTweenUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ObjectMoveUpdate(benchmark::State& state) {
    engine::Runtime rt;
    engine::TweenSystem& tweens = engine::TweenSystem::of(rt);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* o = rt.activeScene().createObject("o");
        tweens.move(*o, {1, 2, 3}, 1).setLoops(-1, engine::LoopType::Yoyo);
    }
    tweens.advance(0.001f, 0.001f);
    for (auto _ : state) tweens.advance(1e-4f, 1e-4f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_ObjectMoveUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
