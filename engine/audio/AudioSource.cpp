/*
 * Turns play and stop requests on a scene object into voices of the run's AudioSystem. The source
 * remembers just the id of its main voice, so play() can replace that one while one-shots carry
 * on. Volume, pitch and looping are not pushed from here; the system reads them from the source as
 * it advances.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// mainVoice_ is left out on purpose: a copy starts with 0, so its first play() cannot stop the
// original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake) {}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

bool AudioSource::canPlay(const std::shared_ptr<AudioClip>& c) const {
    // A source outside a live object is refused silently, whereas the cases below log an error.
    if (!hasObject() || !object().live()) return false;
    if (!isActiveAndEnabled()) {
        logError("cannot play while the audio source is inactive or disabled");
        return false;
    }
    if (!c) {
        logError("no audio clip to play");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!canPlay(clip)) return;
    AudioSystem& sys = AudioSystem::of(runtime());
    if (mainVoice_) sys.stopVoice(mainVoice_);
    // Becomes 0 when the clip has no samples, which the next play() reads as nothing to stop.
    mainVoice_ = sys.play(*this, clip, 1, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (canPlay(c)) AudioSystem::of(runtime()).play(*this, c, volumeScale, true);
}

void AudioSource::stop() {
    mainVoice_ = 0;
    if (hasObject() && object().live())
        if (auto* sys = runtime().service<AudioSystem>()) sys->stopSource(*this);
}

bool AudioSource::isPlaying() const {
    auto* sys = hasObject() && object().scene() ? runtime().service<AudioSystem>() : nullptr;
    return sys && sys->isPlaying(*this);
}

void AudioSource::onEnable() {
    // Checking clip first avoids the error canPlay() would log for a source that has none.
    if (playOnAwake && clip) play();
}

}  // namespace engine
