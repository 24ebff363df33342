#pragma once
// Mixes playing voices into an interleaved stereo float buffer, resampling each clip to the output
// rate times its pitch (linear interpolation) and scaling by its volume and the listener volume.
//
// Threads: the game thread starts, updates and stops voices; the audio device's callback calls
// mix(). Every member takes one mutex, held by mix() for the whole buffer, so a device callback
// never sees a half-applied change and game-thread calls wait at most one buffer's mixing (well
// under a millisecond for the game's voice counts). Clip samples are shared immutable data, so
// nothing is copied under the lock.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
  public:
    using VoiceId = std::uint64_t;
    static constexpr std::size_t kMaxVoices = 64;  // the oldest voice gives way beyond this
    static constexpr float kMinPitch = 0.01f;      // a pitch of 0 or less would never end

    struct VoiceStart {
        VoiceId id = 0;
        AudioClip::Samples samples;
        int sampleRate = AudioClip::kDefaultSampleRate;
        float volume = 1, pitch = 1;
        bool loop = false;
    };

    void start(VoiceStart v);
    void update(VoiceId id, float volume, float pitch);
    void stop(VoiceId id);
    void stopAll();
    void setListenerVolume(float v);
    float listenerVolume() const;
    // While paused the output is silent and no voice advances.
    void setPaused(bool paused);
    bool paused() const;
    std::size_t voiceCount() const;
    bool isPlaying(VoiceId id) const;

    // Writes `frames` stereo frames (2 × frames floats, left then right) at `outputRate`, replacing
    // what was in `out`; voices that reach their end are dropped. The sum is clamped to -1..1.
    void mix(float* out, std::size_t frames, int outputRate);

  private:
    struct Voice {
        VoiceStart start;
        double position = 0;  // in the clip's samples
    };
    // Adds one voice into out; false when it has ended.
    static bool mixVoice(Voice& v, float* out, std::size_t frames, int outputRate, float gain);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float listener_ = 1;
    bool paused_ = false;
};

}  // namespace engine
