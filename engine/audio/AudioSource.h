#pragma once
// A sound emitter on an object: play() plays `clip` as its main voice (restarting it), and
// playOneShot() layers extra clips that play to their end. Volume (0..1) and pitch apply to every
// voice of the source while it plays; pitch 2 plays twice as fast and an octave up. Disabling or
// destroying the source stops its voices. With playOnAwake, the clip starts whenever the source
// is enabled.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;

    AudioSource() = default;
    AudioSource(const AudioSource& o);

    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }

    static void reflect(TypeBuilder<AudioSource>& t);

  private:
    bool canPlay(const std::shared_ptr<AudioClip>& c) const;
    std::uint64_t mainVoice_ = 0;
};

}  // namespace engine
