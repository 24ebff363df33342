#pragma once
// Generators of short sound effects by name, so content names a clip by id instead of shipping
// recordings: "squash", "pop", "pickup", "gate", "select", "drop", "tap", "coin", "win", "fail", and "music",
// a quiet loop to play under a game. Generation is deterministic: the same name and rate always give the same
// samples, in -1..1.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class ClipSynth {
  public:
    using Generator = std::function<std::vector<float>(int sampleRate)>;

    static bool has(std::string_view name);
    // Every generator's name, sorted.
    static std::vector<std::string> names();
    // The samples of a generator; empty for an unknown name (or the empty name).
    static std::vector<float> generate(std::string_view name, int sampleRate);
    // The same samples, made once per name and rate for the whole process and shared by every clip
    // that plays them: each new run (a replay, a test, a reload) would otherwise synthesise the
    // music again. Null for an unknown name.
    static std::shared_ptr<const std::vector<float>> shared(std::string_view name, int sampleRate);
    // Adds (or replaces) a generator, forgetting what the old one made. Call at start-up, before
    // content loads.
    static void add(std::string name, Generator generator);
    // A clip asset whose id and generator are `name`.
    static std::shared_ptr<AudioClip> makeClip(const std::string& name, int sampleRate = 44100);
    // One clip per generator, ids equal to the generator names: the built-in asset set.
    static std::vector<std::shared_ptr<AudioClip>> builtInClips();
};

}  // namespace engine
