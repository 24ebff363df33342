/*
 * Keeps a list of playing voices, ordered oldest first, and sums them into the device's buffer.
 * Control calls edit the list or the shared volume and pause settings under the mutex; mix() takes
 * the same mutex, advances each voice through mixVoice() and drops those that have ended. A voice
 * is addressed by the id its caller gave it, and an id that has already ended is simply not found.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void AudioMixer::start(VoiceStart v) {
    // mixVoice() relies on this: it dereferences the samples and wraps positions with fmod by
    // their count, which must not be zero.
    if (!v.samples || v.samples->empty()) return;
    v.pitch = std::max(v.pitch, kMinPitch);
    std::lock_guard lock(mutex_);
    // Voices are appended and erasing keeps their order, so the front is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(v), 0});
}

void AudioMixer::update(VoiceId id, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.start.id == id) {
            v.start.volume = volume;
            v.start.pitch = std::max(pitch, kMinPitch);
        }
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.start.id == id; });
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::setListenerVolume(float v) {
    std::lock_guard lock(mutex_);
    // NaN becomes silence here, because it would otherwise spread into every mixed sample.
    listener_ = std::isnan(v) ? 0.0f : mathf::clamp01(v);
}

float AudioMixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

bool AudioMixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.start.id == id; });
}

bool AudioMixer::mixVoice(Voice& v, float* out, std::size_t frames, int outputRate, float gain) {
    const std::vector<float>& s = *v.start.samples;
    const double n = static_cast<double>(s.size());
    // Clip samples to move per output frame. A 44100 Hz clip on a 48000 Hz device at pitch 2 moves
    // 44100 / 48000 * 2 = 1.8375.
    const double step = static_cast<double>(v.start.sampleRate) / outputRate * v.start.pitch;
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= n) {
            if (!v.start.loop) return false;
            // Wrapping with fmod keeps the overshoot, so the loop stays in time: with 100 samples,
            // position 100.4 becomes 0.4. It also copes with a step longer than the clip.
            v.position = std::fmod(v.position, n);
        }
        auto k = static_cast<std::size_t>(v.position);
        auto frac = static_cast<float>(v.position - static_cast<double>(k));
        // The last sample has no successor, so a loop blends into its first sample and a single
        // play blends towards silence.
        float next = k + 1 < s.size() ? s[k + 1] : (v.start.loop ? s[0] : 0.0f);
        // At position 2.25 with s[2] = 0.4 and s[3] = 0.8, the blend is 0.4 + 0.4 * 0.25 = 0.5
        // before gain.
        float sample = (s[k] + (next - s[k]) * frac) * gain;
        out[2 * i] += sample;
        out[2 * i + 1] += sample;
        v.position += step;
    }
    return v.start.loop || v.position < n;
}

void AudioMixer::mix(float* out, std::size_t frames, int outputRate) {
    // Cleared before the early returns, so a bad rate or a pause yields silence, not stale data.
    std::fill(out, out + 2 * frames, 0.0f);
    if (outputRate <= 0) return;
    std::lock_guard lock(mutex_);
    if (paused_) return;
    // The predicate does the mixing. It runs once per voice, and an ending voice has already added
    // its last samples when it is erased.
    std::erase_if(voices_, [&](Voice& v) {
        return !mixVoice(v, out, frames, outputRate, mathf::clamp01(v.start.volume) * listener_);
    });
    // Clamped after summing: two voices at 0.7 make 1.4, which is cut to 1.
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = mathf::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
