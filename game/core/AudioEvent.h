#pragma once
// Sound effects as data: an audio event holds clips and the volume and pitch to play them with,
// and plays on the audio source the caller gives (normally GameController::audioSource).
// A PitchAudioEvent climbs in pitch with each play of a quick series and falls back to its start
// pitch after a quiet spell; the fall-back routine runs on the current game controller.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Component;
}  // namespace engine

namespace game {

class AudioEvent : public engine::Asset {
  public:
    virtual void Play(engine::AudioSource* audioSource, engine::Component* caller) = 0;

  protected:
    // Sets a uniformly chosen clip, the volume and the pitch, and plays. False when nothing played.
    static bool playRandomClip(const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                               engine::AudioSource* source, float volume, float pitch);
};

class SimpleAudioEvent : public AudioEvent {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float volume = 0.7f;
    float pitch = 1;

    void Play(engine::AudioSource* audioSource, engine::Component* caller) override;
    static void reflect(engine::TypeBuilder<SimpleAudioEvent>& t);
};

class PitchAudioEvent : public AudioEvent {
  public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float volume = 0.7f;
    float startPitch = 1;
    float endPitch = 1.4f;
    float pitchIncrease = 0.01f;
    float pitchDuration = 2;
    float currentPitch = 1;
    engine::RoutineId pitchCoroutine = 0;

    // The asset's load step: the series starts at startPitch. Play runs it once if nobody did.
    void OnEnable();
    void Play(engine::AudioSource* audioSource, engine::Component* caller) override;
    static void reflect(engine::TypeBuilder<PitchAudioEvent>& t);

  private:
    engine::Routine resetPitch();
    bool loaded_ = false;
};

}  // namespace game
