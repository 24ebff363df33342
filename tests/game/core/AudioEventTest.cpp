/*
 * Checks which pitch, volume and clip the game's audio events give to an audio source. The pitch
 * event raises its pitch with each play and falls back after a quiet spell of game time, so the
 * tests control the gaps between plays and the time scale. The simple event uses fixed settings.
 */
#include "engine/audio/AudioSource.h"
#include "game/core/AudioEvent.h"
#include "tests/game/core/GameRig.h"

namespace {

// The level is started first, because the speaker is created in the active scene.
struct AudioEvents : gametest::GameRig {
    AudioEvents() {
        startLevel();
        source = rt.activeScene().createObject("Speaker")->addComponent<engine::AudioSource>();
        for (const char* synth : {"pop", "tap"}) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->synth.value = synth;
            pitch->clips.push_back(clip);
        }
    }
    engine::AudioSource* source = nullptr;
    std::shared_ptr<game::PitchAudioEvent> pitch = std::make_shared<game::PitchAudioEvent>();
};

TEST_F(AudioEvents, QuickPlaysClimbInSinglePrecisionUpToTheCap) {
    std::vector<float> heard;
    for (int i = 0; i < 50; ++i) {
        pitch->Play(source, nullptr);
        heard.push_back(source->pitch);
        // Short enough that the pitch is not reset between two plays.
        seconds(0.5);
    }
    // The expected pitch is added up in float step by step, like the event's own, because the
    // comparison is exact. Forty steps of 0.01f from 1 land just under 1.4f, so the cap is first
    // met on play 42.
    float expected = 1;
    for (int i = 0; i < 41; ++i) {
        EXPECT_EQ(heard[static_cast<std::size_t>(i)], expected) << "play " << i + 1;
        expected = std::min(expected + 0.01f, 1.4f);
    }
    EXPECT_LT(heard[40], 1.4f);  // the 41st play is a hair below the cap
    for (std::size_t i = 41; i < heard.size(); ++i) EXPECT_EQ(heard[i], 1.4f) << "play " << i + 1;
    EXPECT_EQ(source->volume, 0.7f);
}

TEST_F(AudioEvents, AQuietSpellResetsAndPauseHoldsTheReset) {
    pitch->Play(source, nullptr);
    pitch->Play(source, nullptr);
    EXPECT_FLOAT_EQ(source->pitch, 1.01f);
    rt.time().setTimeScale(0);
    pitch->Play(source, nullptr);  // while paused the pitch still rises
    seconds(5);
    // The source holds the pitch of the last play and currentPitch that of the next: three plays
    // used 1.00, 1.01 and 1.02, which leaves 1.03.
    EXPECT_FLOAT_EQ(pitch->currentPitch, 1.03f);  // and the reset waits for time to run
    rt.time().setTimeScale(1);
    seconds(2.1);
    pitch->Play(source, nullptr);
    EXPECT_EQ(source->pitch, 1.0f);
}

// A play without clips must not move the pitch either, or the first real sound would start too
// high.
TEST_F(AudioEvents, NoClipsMeansNoPlayAndNoClimb) {
    pitch->clips.clear();
    game::SimpleAudioEvent simple;
    for (int i = 0; i < 3; ++i) {
        pitch->Play(source, nullptr);
        simple.Play(source, nullptr);
    }
    EXPECT_TRUE(audio->takePlays().empty());
    EXPECT_EQ(pitch->currentPitch, 1.0f);
}

TEST_F(AudioEvents, SimpleEventPlaysOneOfItsClipsWithItsSettings) {
    game::SimpleAudioEvent simple;
    simple.clips = pitch->clips;
    simple.pitch = 1.2f;
    for (int i = 0; i < 20; ++i) simple.Play(source, nullptr);
    auto plays = audio->takePlays();
    ASSERT_EQ(plays.size(), 20u);
    EXPECT_EQ(plays.back().pitch, 1.2f);
    EXPECT_EQ(plays.back().volume, 0.7f);
    EXPECT_EQ(source->pitch, 1.2f);
    // Either clip may be chosen, so both are accepted.
    EXPECT_TRUE(source->clip == simple.clips[0] || source->clip == simple.clips[1]);
}

}  // namespace
