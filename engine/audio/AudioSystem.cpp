/*
 * Tracks playing voices by frame time and mirrors them to the mixer, which keeps its own copies
 * and clock. play() creates a voice, records it and starts its mixer copy under the same id. Each
 * frame inputStep() calls advance(), which refreshes voices from their sources through follow(),
 * forwards changes and removes those that have ended. Stopping must reach both lists, or a sound
 * would go on after its voice is gone here.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSystem& AudioSystem::of(Runtime& runtime) {
    if (auto* s = runtime.service<AudioSystem>()) return *s;
    return runtime.emplaceService<AudioSystem>(runtime);
}

void AudioSystem::setListenerVolume(float v) {
    listener_ = std::isnan(v) ? 0.0f : mathf::clamp01(v);
    mixer_->setListenerVolume(listener_);
}

AudioSystem::VoiceId AudioSystem::play(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                       float volumeScale, bool oneShot) {
    AudioClip::Samples samples = clip->samples();
    if (samples->empty()) {
        source.logError("audio clip '" + clip->name() + "' has no samples");
        return 0;
    }
    // Ids start at 1, leaving 0 free to mean no voice. The volume and pitch of 1 are placeholders
    // that follow() replaces before the play is recorded.
    Voice v{++nextId_, &source, clip, 0, volumeScale, 1, 1, !oneShot && source.loop, oneShot};
    follow(v);
    plays_.push_back({clip->name(), v.volume, v.pitch});
    if (plays_.size() > kMaxRecordedPlays) plays_.pop_front();
    // Makes room by the same oldest-first rule as the mixer, and stops the mixer's copy too so the
    // lists stay in step.
    if (voices_.size() >= AudioMixer::kMaxVoices) {
        mixer_->stop(voices_.front().id);
        voices_.erase(voices_.begin());
    }
    voices_.push_back(v);
    mixer_->start({v.id, samples, clip->rate(), v.volume, v.pitch, v.loop});
    return v.id;
}

bool AudioSystem::follow(Voice& v) {
    AudioSource* s = v.source.get();
    if (!s || s->destroyed()) return false;
    // The scale is applied after the clamp, so the product may exceed 1: volume 0.8 with scale 2
    // is recorded as 1.6, and the mixer limits it to 1 when mixing.
    v.volume = mathf::clamp01(s->volume) * v.volumeScale;
    v.pitch = std::max(s->pitch, AudioMixer::kMinPitch);
    // One-shots keep the false given in play(), so a looping source cannot make them repeat.
    if (!v.oneShot) v.loop = s->loop;
    return true;
}

void AudioSystem::stopVoice(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
    mixer_->stop(id);
}

void AudioSystem::stopSource(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        // The source is compared by address, which matches its main voice and its one-shots alike.
        if (v.source.get() != &source) return false;
        mixer_->stop(v.id);
        return true;
    });
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

bool AudioSystem::isPlaying(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

std::vector<AudioPlay> AudioSystem::takePlays() {
    std::vector<AudioPlay> out(plays_.begin(), plays_.end());
    plays_.clear();
    return out;
}

void AudioSystem::inputStep() {
    if (!paused_) advance(runtime_.time().unscaledDeltaTime());
}

void AudioSystem::advance(double seconds) {
    std::erase_if(voices_, [&](Voice& v) {
        // Saved before follow() overwrites them, so the mixer's lock is taken for an update just
        // when a value has changed.
        float volume = v.volume, pitch = v.pitch;
        if (!follow(v)) {
            mixer_->stop(v.id);
            return true;
        }
        if (volume != v.volume || pitch != v.pitch) mixer_->update(v.id, v.volume, v.pitch);
        double length = v.clip->duration();
        // Position counts clip seconds, so pitch scales it: a 1 second clip at pitch 2 ends after
        // 0.5 seconds of frame time.
        v.position += seconds * v.pitch;
        if (v.position < length) return false;
        // The length can drop to 0 if the clip's samples are replaced during play; the check
        // avoids fmod by zero and lets the voice end.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
            return false;
        }
        // Ended by the frame clock. The mixer ends its copy by the device's own clock, so the
        // tail still sounds when the device runs a little behind the frames.
        return true;
    });
}

void AudioSystem::appPause(bool paused) {
    // Both clocks stop together, otherwise the positions here would drift from what is heard.
    paused_ = paused;
    mixer_->setPaused(paused);
}

}  // namespace engine
