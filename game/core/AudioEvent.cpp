/*
 * Plays a random clip from an event's list on the audio source the caller passes in. Both event
 * types go through playRandomClip and differ only in where the pitch comes from: a fixed field, or
 * a running value that climbs while plays follow each other closely. That running value and the id
 * of the pending fall-back routine are kept on the event itself, so everything that plays the same
 * event shares one series.
 */
#include "game/core/AudioEvent.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"

namespace game {

bool AudioEvent::playRandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                                engine::AudioSource* source, float volume, float pitch) {
    // Tested before the source, so an event without clips stays silent and logs nothing, even when
    // the source is null.
    if (clips.empty()) return false;
    auto& rt = engine::Runtime::current();
    if (!source) {
        rt.log().error("AudioEvent: no audio source to play on");
        return false;
    }
    source->clip = clips[static_cast<std::size_t>(rt.random().range(0, static_cast<int>(clips.size())))];
    source->volume = volume;
    source->pitch = pitch;
    source->play();
    return true;
}

void SimpleAudioEvent::Play(engine::AudioSource* audioSource, engine::Component*) {
    playRandomClip(clips, audioSource, volume, pitch);
}

void PitchAudioEvent::OnEnable() {
    loaded_ = true;
    currentPitch = startPitch;
}

void PitchAudioEvent::Play(engine::AudioSource* audioSource, engine::Component*) {
    // The first play resets currentPitch to startPitch, whatever value the field held before.
    if (!loaded_) OnEnable();
    // A play that made no sound neither raises the pitch nor restarts the quiet spell.
    if (!playRandomClip(clips, audioSource, volume, currentPitch)) return;
    auto& rt = engine::Runtime::current();
    // Zero means no fall-back is waiting. A waiting one must be stopped first, or it would drop
    // the pitch to startPitch in the middle of the series.
    if (pitchCoroutine != 0) {
        rt.scheduler().stop(pitchCoroutine);
        pitchCoroutine = 0;
    }
    auto* host = GameController::Instance();
    if (!host) {
        rt.log().error("PitchAudioEvent " + id() + ": no GameController instance to run the pitch series on");
        return;
    }
    pitchCoroutine = host->startRoutine(resetPitch());
}

engine::Routine PitchAudioEvent::resetPitch() {
    // The raise follows the sound, so the first play uses startPitch itself. With the default
    // values the plays go 1, 1.01, 1.02 and so on, held at 1.4.
    currentPitch = std::min(currentPitch + pitchIncrease, endPitch);
    co_await engine::waitSeconds(pitchDuration);
    // Cleared so that the next Play doesn't try to stop a routine that has already run out.
    pitchCoroutine = 0;
    currentPitch = startPitch;
}

void PitchAudioEvent::reflect(engine::TypeBuilder<PitchAudioEvent>& t) {
    t.field("clips", &PitchAudioEvent::clips)
        .field("volume", &PitchAudioEvent::volume)
        .field("startPitch", &PitchAudioEvent::startPitch)
        .field("endPitch", &PitchAudioEvent::endPitch)
        .field("pitchIncrease", &PitchAudioEvent::pitchIncrease)
        .field("pitchDuration", &PitchAudioEvent::pitchDuration)
        .field("currentPitch", &PitchAudioEvent::currentPitch)
        .field("pitchCoroutine", &PitchAudioEvent::pitchCoroutine);
}

void SimpleAudioEvent::reflect(engine::TypeBuilder<SimpleAudioEvent>& t) {
    t.field("clips", &SimpleAudioEvent::clips)
        .field("volume", &SimpleAudioEvent::volume)
        .field("pitch", &SimpleAudioEvent::pitch);
}

}  // namespace game
