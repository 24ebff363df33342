// Mixing a busy moment: 32 voices at different pitches into one 512-frame device buffer.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipSynth.h"

using namespace engine;

namespace {

// Setup stays outside the timed loop, and the voices share one sample buffer.
void BM_Mix32Voices(benchmark::State& state) {
    AudioMixer m;
    auto samples = std::make_shared<const std::vector<float>>(ClipSynth::generate("win", 44100));
    // The id also spreads the pitches, from 0.82 for voice 1 to 1.44 for voice 32.
    for (AudioMixer::VoiceId id = 1; id <= 32; ++id)
        m.start({id, samples, 44100, 0.5f, 0.8f + 0.02f * static_cast<float>(id), true});
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        m.mix(out.data(), 512, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are frames, each holding two floats in `out`.
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Mix32Voices);

}  // namespace
