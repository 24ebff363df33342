/*
 * Loads a clip's generator name from content and supplies its samples. A name is checked against
 * ClipSynth while loading; the samples come from ClipSynth's shared cache on first use, unless
 * setSamples() has already provided them.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthNameField.h"

namespace engine {

std::string FieldTraits<SynthName>::fromJson(SynthName& out, const Json& v, RefResolver&) {
    if (!v.is_string()) return "expected a clip generator name (a string)";
    std::string name = v.get<std::string>();
    // An empty name passes, since a clip may carry its own samples.
    if (!name.empty() && !ClipSynth::has(name)) {
        std::string names;
        for (auto& n : ClipSynth::names()) names += (names.empty() ? "" : ", ") + n;
        return "expected one of: " + names;
    }
    out.value = std::move(name);
    return {};
}

void AudioClip::reflect(TypeBuilder<AudioClip>& t) {
    t.field("synth", &AudioClip::synth)
        .field("sampleRate", &AudioClip::sampleRate)
        .property("samples", &AudioClip::samplesCopy, &AudioClip::setSamples);
}

AudioClip::Samples AudioClip::samples() const {
    // Once set, samples_ is reused, so later changes to synth or sampleRate do not regenerate it.
    if (!samples_) samples_ = ClipSynth::shared(synth.value, rate());
    // shared() returns null for an unknown or empty name; an empty vector keeps callers free of
    // null checks.
    if (!samples_) samples_ = std::make_shared<const std::vector<float>>();
    return samples_;
}

void AudioClip::setSamples(std::vector<float> s) {
    samples_ = std::make_shared<const std::vector<float>>(std::move(s));
}

std::string AudioClip::name() const {
    return id().empty() ? synth.value : id();
}

}  // namespace engine
