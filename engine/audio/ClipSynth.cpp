/*
 * Generates short sound effects and a music loop from named generator functions. A generator
 * describes its sound as tones, which render() turns into samples one after another. shared() is
 * the cached path, keeping one sample vector per name and rate, while generate() computes afresh
 * each time. add() replaces a generator and discards its cached samples, so the two maps must be
 * changed together.
 */
#include "engine/audio/ClipSynth.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

enum class Wave { Sine, Square, Triangle };

// One note of an effect: a frequency glide with a short attack and an exponential decay, mixed
// with a little noise for percussive sounds.
struct Tone {
    float startHz, endHz, seconds;
    Wave wave = Wave::Sine;
    float noise = 0;
};

float oscillator(Wave w, double phase) {
    double s = std::sin(phase);
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(s);
        case Wave::Square:
            // The level of 0.6 keeps the square below the full swing of the other waves.
            return s >= 0 ? 0.6f : -0.6f;
        case Wave::Triangle:
            // asin(sin(phase)) rises and falls in straight lines between -pi/2 and pi/2, and the
            // factor scales that to -1..1. A phase of pi/4 gives 0.5.
            return static_cast<float>(std::asin(s) * (2.0 / mathf::kPi));
    }
    return 0;
}

// Tones are joined end to end, not layered; sounds that overlap have to be rendered separately and
// added, as musicLoop() does with its bass.
std::vector<float> render(int rate, std::initializer_list<Tone> tones, float gain = 0.5f) {
    std::vector<float> out;
    // The noise restarts from a fixed seed on each call, so the same tones and rate give the same
    // samples.
    std::uint32_t seed = 0x2545F491u;
    for (const Tone& t : tones) {
        // Fractions of a sample are dropped: 0.025 seconds at 44100 Hz is 1102 samples. A tone too
        // short for one sample adds nothing, and the division by n below is then not reached.
        auto n = static_cast<std::size_t>(t.seconds * static_cast<float>(rate));
        double phase = 0;
        for (std::size_t i = 0; i < n; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(n);
            double hz = t.startHz + (t.endHz - t.startHz) * u;
            // Phase is accumulated step by step so the wave stays continuous while the pitch
            // glides. Halfway from 220 to 70 Hz the frequency is 145 Hz, about 0.0207 radians per
            // sample at 44100 Hz.
            phase += 2.0 * mathf::kPi * hz / rate;
            // Unsigned overflow wraps by definition, and the generator depends on it.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly. Dividing by 2^24 gives 0 up to just under 1,
            // which is then stretched to -1 up to just under 1.
            float noise = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            // Rises from 0 to 1 over the first 4 milliseconds, about 176 samples at 44100 Hz, so a
            // tone does not start with a click.
            float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * static_cast<float>(rate)));
            // u runs from 0 to just under 1, so the level falls to about e^-4, or 0.018, by the
            // end whatever the tone's length.
            float env = attack * std::exp(-4.0f * u);
            float s = oscillator(t.wave, phase) * (1 - t.noise) + noise * t.noise;
            out.push_back(mathf::clamp(s * env * gain, -1.0f, 1.0f));
        }
    }
    return out;
}

// A quiet eight-second loop to play under the game: a plucked arpeggio over four chords (two
// seconds each) and their root an octave down, every note fading out before the next begins, so
// the end meets the start without a click.
std::vector<float> musicLoop(int rate) {
    const float chords[4][3] = {{261.6f, 329.6f, 392.0f},
                                {220.0f, 261.6f, 329.6f},
                                {174.6f, 220.0f, 261.6f},
                                {196.0f, 246.9f, 293.7f}};
    // Indices into a chord's three notes. Eight steps of 0.25 seconds fill the two seconds that
    // the bass note lasts.
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    std::vector<float> out;
    for (const auto& chord : chords) {
        std::vector<float> bar;
        for (int step : order) {
            auto note = render(rate, {{chord[step] * 2, chord[step] * 2, 0.25f, Wave::Triangle}}, 0.22f);
            bar.insert(bar.end(), note.begin(), note.end());
        }
        auto bass = render(rate, {{chord[0] / 2, chord[0] / 2, 2.0f, Wave::Sine}}, 0.3f);
        // The lengths can differ by rounding. At 22050 Hz a step is 5512 samples, so the bar has
        // 44096 and the bass 44100; the loop stops at the shorter. The gains of 0.22 and 0.3 keep
        // the sum within 0.52, so no clamp is needed.
        for (std::size_t i = 0; i < bar.size() && i < bass.size(); ++i) bar[i] += bass[i];
        out.insert(out.end(), bar.begin(), bar.end());
    }
    return out;
}

// Held in a function so the map is built on first use, whatever the order of static
// initialisation. std::less<> lets a string_view be looked up without making a string.
std::map<std::string, ClipSynth::Generator, std::less<>>& registry() {
    static std::map<std::string, ClipSynth::Generator, std::less<>> r = {
        {"squash",
         [](int r) {
             // The values are start Hz, end Hz, seconds, wave and noise share: here 65% sine and
             // 35% noise. Entries that leave out the last two get a plain sine.
             return render(r, {{220, 70, 0.16f, Wave::Sine, 0.35f}});
         }},
        {"pop",
         [](int r) {
             return render(r, {{700, 250, 0.07f}});
         }},
        {"pickup",
         [](int r) {
             return render(r, {{880, 880, 0.06f, Wave::Square}, {1320, 1320, 0.09f, Wave::Square}}, 0.4f);
         }},
        {"gate",
         [](int r) {
             return render(r, {{300, 900, 0.22f, Wave::Triangle}});
         }},
        {"select",
         [](int r) {
             return render(r, {{660, 660, 0.05f, Wave::Square}}, 0.4f);
         }},
        {"drop",
         [](int r) {
             return render(r, {{420, 160, 0.12f, Wave::Sine, 0.1f}});
         }},
        {"tap",
         [](int r) {
             return render(r, {{1800, 1200, 0.025f, Wave::Sine, 0.6f}});
         }},
        {"coin",
         [](int r) {
             return render(r, {{988, 988, 0.07f, Wave::Square}, {1319, 1319, 0.16f, Wave::Square}}, 0.4f);
         }},
        {"win",
         [](int r) {
             return render(r, {{523, 523, 0.12f, Wave::Triangle},
                               {659, 659, 0.12f, Wave::Triangle},
                               {784, 784, 0.12f, Wave::Triangle},
                               {1047, 1047, 0.3f, Wave::Triangle}});
         }},
        {"music", musicLoop},
        {"fail",
         [](int r) {
             return render(r,
                           {{392, 370, 0.18f, Wave::Square},
                            {330, 300, 0.18f, Wave::Square},
                            {262, 200, 0.35f, Wave::Square}},
                           0.4f);
         }},
    };
    return r;
}

using SharedSamples = std::shared_ptr<const std::vector<float>>;

// Made samples by generator name, then by rate.
std::map<std::string, std::map<int, SharedSamples>, std::less<>>& made() {
    static std::map<std::string, std::map<int, SharedSamples>, std::less<>> m;
    return m;
}

}  // namespace

bool ClipSynth::has(std::string_view name) {
    return registry().find(name) != registry().end();
}

std::vector<std::string> ClipSynth::names() {
    std::vector<std::string> out;
    // The map is sorted, so names come out in alphabetical order, including in the error text for
    // an unknown generator.
    for (auto& [n, _] : registry()) out.push_back(n);
    return out;
}

std::vector<float> ClipSynth::generate(std::string_view name, int sampleRate) {
    auto it = registry().find(name);
    if (it == registry().end() || sampleRate <= 0) return {};
    return it->second(sampleRate);
}

std::shared_ptr<const std::vector<float>> ClipSynth::shared(std::string_view name, int sampleRate) {
    // Rejected before touching the cache, so unknown names and bad rates leave no entries behind.
    if (!has(name) || sampleRate <= 0) return nullptr;
    auto byName = made().find(name);
    if (byName == made().end())
        byName = made().emplace(std::string(name), std::map<int, SharedSamples>{}).first;
    // operator[] creates a null slot for a new rate, which the next line fills once; later calls
    // share the same vector.
    SharedSamples& slot = byName->second[sampleRate];
    if (!slot) slot = std::make_shared<const std::vector<float>>(generate(name, sampleRate));
    return slot;
}

void ClipSynth::add(std::string name, Generator generator) {
    // Drops the samples for every rate, and has to come first because the next line moves name
    // away. Clips that already hold the old samples keep them.
    made().erase(name);
    registry()[std::move(name)] = std::move(generator);
}

// Nothing is generated or checked here; the samples are made when the clip is first asked for
// them, and an unknown name then gives an empty clip.
std::shared_ptr<AudioClip> ClipSynth::makeClip(const std::string& name, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->setId(name);
    clip->synth.value = name;
    clip->sampleRate = sampleRate;
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> ClipSynth::builtInClips() {
    std::vector<std::shared_ptr<AudioClip>> out;
    // Lists whatever is registered at the time of the call, so generators added through add() are
    // included.
    for (auto& n : names()) out.push_back(makeClip(n));
    return out;
}

}  // namespace engine
