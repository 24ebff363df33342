#pragma once
// A sound as mono float samples at a sample rate. Clips are made by the project's own code: content
// names a generator in `synth` (see ClipSynth) and the samples are generated on first use, or
// gives the samples themselves. The samples are shared immutably, so the audio device's thread can
// keep reading a clip's data while the game replaces it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace engine {

// The name of a clip generator; content naming an unknown generator fails to load.
struct SynthName {
    std::string value;
    bool operator==(const SynthName&) const = default;
};

class AudioClip : public Asset {
  public:
    using Samples = std::shared_ptr<const std::vector<float>>;
    static constexpr int kDefaultSampleRate = 44100;

    SynthName synth;
    int sampleRate = kDefaultSampleRate;

    // The samples, generated from `synth` the first time they are needed (never null).
    Samples samples() const;
    void setSamples(std::vector<float> s);
    // The name plays are recorded under: the asset id, else the generator's name.
    std::string name() const;
    int rate() const { return sampleRate > 0 ? sampleRate : kDefaultSampleRate; }
    std::size_t frames() const { return samples()->size(); }
    double duration() const { return static_cast<double>(frames()) / rate(); }

    static void reflect(TypeBuilder<AudioClip>& t);

  private:
    std::vector<float> samplesCopy() const { return *samples(); }
    mutable Samples samples_;
};

}  // namespace engine
