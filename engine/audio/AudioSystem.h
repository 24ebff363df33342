#pragma once
// What is playing, for the whole run: the global listener volume (0..1), pausing while the app is
// in the background, and the active voices with their playback positions advanced every frame in
// unscaled time (the time scale does not slow sound), so a headless run knows what plays without
// an audio device. Every play is recorded (clip name, volume, pitch) for the automation protocol.
// Voices are mirrored to the AudioMixer, which the desktop app drives from its audio callback; the
// mixer drops a voice at its end by its own clock (in a headless run, where nothing mixes, it keeps
// at most AudioMixer::kMaxVoices stale voices).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/core/Service.h"

namespace engine {

class AudioSource;
class Runtime;

struct AudioPlay {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool operator==(const AudioPlay&) const = default;
};

class AudioSystem : public Service {
  public:
    using VoiceId = AudioMixer::VoiceId;
    // Plays kept for takePlays(); older ones are dropped when nobody collects them.
    static constexpr std::size_t kMaxRecordedPlays = 10000;

    struct Voice {
        VoiceId id = 0;
        Handle<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip
        float volumeScale = 1;
        float volume = 1, pitch = 1;
        bool loop = false, oneShot = false;
    };

    explicit AudioSystem(Runtime& runtime) : runtime_(runtime) {}
    // The run's audio system, installed when absent.
    static AudioSystem& of(Runtime& runtime);

    float listenerVolume() const { return listener_; }
    void setListenerVolume(float v);
    bool paused() const { return paused_; }

    // Starts a voice for a source (used by AudioSource); 0 when the clip has nothing to play.
    VoiceId play(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale,
                 bool oneShot);
    void stopVoice(VoiceId id);
    void stopSource(const AudioSource& source);
    bool isPlaying(const AudioSource& source) const;
    bool isPlaying(VoiceId id) const;
    const std::vector<Voice>& voices() const { return voices_; }

    // Every play since the previous call, oldest first.
    std::vector<AudioPlay> takePlays();
    const std::deque<AudioPlay>& plays() const { return plays_; }

    AudioMixer& mixer() { return *mixer_; }
    // For the app's audio callback, which may outlive a frame.
    std::shared_ptr<AudioMixer> sharedMixer() const { return mixer_; }

    void inputStep() override;  // advances the voices by the frame's unscaled time
    void appPause(bool paused) override;

  private:
    void advance(double seconds);
    bool follow(Voice& v);  // copies the source's volume and pitch; false when the source is gone

    Runtime& runtime_;
    std::shared_ptr<AudioMixer> mixer_ = std::make_shared<AudioMixer>();
    std::vector<Voice> voices_;
    std::deque<AudioPlay> plays_;
    VoiceId nextId_ = 0;
    float listener_ = 1;
    bool paused_ = false;
};

}  // namespace engine
