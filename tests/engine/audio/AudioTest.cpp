/*
 * Checks sound at two levels: the engine's model of playing voices, which runtime frames advance,
 * and the mixer, which advances as blocks are mixed from it. The fixture drives both through one
 * source in a runtime with fixed frames, and the mixer tests start voices directly. Constant-level
 * clips at 1000 Hz make one sample one millisecond, so durations can be checked by counting
 * non-zero output frames. The remaining tests cover the generated clips: their range,
 * repeatability, sharing and selection by name through reflection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// A clip of `frames` samples of a constant level at 1000 Hz: easy to count in the mixer's output.
std::shared_ptr<AudioClip> flatClip(std::string id, std::size_t frames, float level = 0.5f) {
    auto c = std::make_shared<AudioClip>();
    c->setId(std::move(id));
    c->sampleRate = 1000;
    c->setSamples(std::vector<float>(frames, level));
    return c;
}

// Mixes one block and counts the stereo frames that carry sound.
std::size_t soundingFrames(AudioMixer& m, std::size_t frames, int rate, float* peak = nullptr) {
    // Filled with 9 rather than 0, so a frame the mixer fails to write counts as sounding instead
    // of passing for silence.
    std::vector<float> out(2 * frames, 9.0f);
    m.mix(out.data(), frames, rate);
    std::size_t n = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        // Left and right must match, which is why counting and peak look at the left sample alone.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        if (out[2 * i] != 0) ++n;
        // The peak is only ever raised, so a caller that reuses its variable has to zero it
        // between blocks.
        if (peak) *peak = std::max(*peak, std::fabs(out[2 * i]));
    }
    return n;
}

struct AudioTest : ::testing::Test {
    Runtime rt{RuntimeOptions{1, 0.1f}};  // 100 ms frames
    std::shared_ptr<CaptureLogSink> logs = std::make_shared<CaptureLogSink>();
    AudioSource* source = nullptr;
    AudioTest() {
        registerEngineTypes();
        rt.log().addSink(logs);
        source = rt.activeScene().createObject("Speaker")->addComponent<AudioSource>();
    }
    AudioSystem& audio() { return AudioSystem::of(rt); }
};

TEST_F(AudioTest, PlaysAreRecordedWithClipVolumeAndPitch) {
    source->clip = flatClip("squash", 500);
    source->volume = 0.7f;
    source->pitch = 1.2f;
    source->play();
    source->playOneShot(flatClip("coin", 100), 0.5f);
    source->clip = nullptr;
    source->play();  // nothing to play: reported, not recorded
    EXPECT_TRUE(logs->contains("Speaker: no audio clip to play"));

    auto plays = audio().takePlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0], (AudioPlay{"squash", 0.7f, 1.2f}));
    EXPECT_EQ(plays[1].clip, "coin");
    // The one-shot's own volume multiplies the source's: 0.7 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.35f);
    // Taking the plays empties the record, but the two voices go on sounding, as the next check
    // shows.
    EXPECT_TRUE(audio().takePlays().empty());
    EXPECT_EQ(audio().voices().size(), 2u);
}

TEST_F(AudioTest, VoicesAdvanceInUnscaledTimeUntilTheirEnd) {
    source->clip = flatClip("long", 250);  // 0.25 s
    rt.time().setTimeScale(0);             // a paused game still sounds
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // Two frames of 0.1 s reach 0.2 s of the 0.25 s clip; the third passes the end and the voice
    // stops.
    rt.frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(audio().voices()[0].position, 0.2, 1e-6);
    rt.frame();
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    // Ten frames are a full second, four times the clip's length, so only looping can keep it
    // playing.
    rt.frames(10);
    EXPECT_TRUE(source->isPlaying());
    source->object().setActive(false);  // disabling stops it, in the model and in the mixer
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().mixer().voiceCount(), 0u);
}

// The model and the mixer keep separate positions. Runtime frames move the model, here to 0.1 s,
// and leave the mixer at the clip's start, so all 1000 samples can still be mixed after the pause.
// The 20 paused frames would otherwise have carried the model 2 s on, past the end of the clip.
TEST_F(AudioTest, AppPauseStopsAdvancingBothModelAndMixer) {
    source->clip = flatClip("tone", 1000);
    source->play();
    rt.frame();
    rt.sendAppPause(true);
    rt.frames(20);
    EXPECT_NEAR(audio().voices()[0].position, 0.1, 1e-6);
    EXPECT_EQ(soundingFrames(audio().mixer(), 100, 1000), 0u);  // silent while paused
    rt.sendAppPause(false);
    EXPECT_EQ(soundingFrames(audio().mixer(), 1000, 1000), 1000u);  // the whole clip is still there
    rt.frame();
    EXPECT_NEAR(audio().voices()[0].position, 0.2, 1e-6);
}

TEST_F(AudioTest, ListenerVolumeScalesAndMutesTheMix) {
    source->clip = flatClip("tone", 1000, 0.8f);
    source->volume = 0.5f;
    source->play();
    float peak = 0;
    soundingFrames(audio().mixer(), 100, 1000, &peak);
    // Clip level times source volume, 0.8 * 0.5, with the listener still at full volume.
    EXPECT_FLOAT_EQ(peak, 0.4f);
    audio().setListenerVolume(0);
    peak = 0;
    EXPECT_EQ(soundingFrames(audio().mixer(), 100, 1000, &peak), 0u);
    audio().setListenerVolume(3);  // clamped
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 1);
}

TEST(AudioMixer, PitchAndOutputRateChangeTheDuration) {
    struct Case {
        float pitch;
        int outputRate;
        std::size_t frames;
    };
    // Expected frames are 400 samples / pitch * output rate / 1000: pitch 2 gives 200, pitch 0.5
    // gives 800, and an output rate of 2000 gives 800.
    for (Case c : {Case{1, 1000, 400}, Case{2, 1000, 200}, Case{0.5f, 1000, 800}, Case{1, 2000, 800}}) {
        AudioMixer m;
        m.start({1, std::make_shared<const std::vector<float>>(400, 0.25f), 1000, 1, c.pitch, false});
        // The block of 2000 frames outlasts the longest case, so each voice ends inside it and
        // must be gone from the mixer afterwards.
        EXPECT_EQ(soundingFrames(m, 2000, c.outputRate), c.frames)
            << "pitch " << c.pitch << " rate " << c.outputRate;
        EXPECT_EQ(m.voiceCount(), 0u);
    }
}

TEST(AudioMixer, SumsVoicesClampsAndCapsTheirNumber) {
    AudioMixer m;
    auto loud = std::make_shared<const std::vector<float>>(100, 0.7f);
    m.start({1, loud, 1000, 1, 1, true});
    m.start({2, loud, 1000, 1, 1, false});
    float peak = 0;
    soundingFrames(m, 50, 1000, &peak);
    // Two voices at 0.7 sum to 1.4, which is cut to 1. Once voice 1 is stopped, the peak falls
    // back to the 0.7 of voice 2 alone.
    EXPECT_FLOAT_EQ(peak, 1.0f);
    m.stop(1);
    peak = 0;
    soundingFrames(m, 10, 1000, &peak);
    EXPECT_FLOAT_EQ(peak, 0.7f);
    // Starts twice as many looping voices as the mixer holds. The count stays at the cap, the last
    // one started is playing and id 10 has been dropped, so a full mixer makes room for new sounds
    // rather than refusing them.
    for (AudioMixer::VoiceId id = 10; id < 10 + 2 * AudioMixer::kMaxVoices; ++id)
        m.start({id, loud, 1000, 1, 1, true});
    EXPECT_EQ(m.voiceCount(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(m.isPlaying(10 + 2 * AudioMixer::kMaxVoices - 1));
    EXPECT_FALSE(m.isPlaying(10));
}

TEST(ClipSynth, EveryBuiltInClipIsShortDeterministicAndInRange) {
    auto names = ClipSynth::names();
    for (const char* n : {"squash", "pop", "pickup", "gate", "select", "drop", "tap", "coin", "win", "fail"})
        EXPECT_TRUE(ClipSynth::has(n)) << n;
    for (auto& clip : ClipSynth::builtInClips()) {
        auto s = clip->samples();
        EXPECT_GT(clip->duration(), 0.01) << clip->name();
        // Effects stay under a second; the music alone may run up to 16.
        EXPECT_LT(clip->duration(), clip->name() == "music" ? 16.0 : 1.0) << clip->name();
        // Generating again must give the same samples one for one, so a generator may not depend
        // on unseeded randomness or leftover state.
        EXPECT_EQ(*s, ClipSynth::generate(clip->name(), clip->rate())) << clip->name();
        float peak = 0;
        for (float v : *s) peak = std::max(peak, std::fabs(v));
        // The lower bound catches a generator that yields practically nothing but silence.
        EXPECT_GT(peak, 0.05f) << clip->name();
        EXPECT_LE(peak, 1.0f) << clip->name();
    }
    EXPECT_TRUE(ClipSynth::generate("nope", 44100).empty());
}

// Clips of one generator share its samples across runs (the same samples, made once).
TEST(ClipSynth, SamplesAreMadeOncePerNameAndRate) {
    // Compares the pointers, not the contents: both clips hold the very same buffer. For an
    // unknown name the shared lookup returns null, while a clip made from it still has a buffer,
    // only an empty one.
    EXPECT_EQ(ClipSynth::makeClip("tap")->samples(), ClipSynth::makeClip("tap")->samples());
    EXPECT_NE(ClipSynth::shared("tap", 44100), ClipSynth::shared("tap", 22050));
    EXPECT_EQ(ClipSynth::shared("nope", 44100), nullptr);
    EXPECT_TRUE(ClipSynth::makeClip("nope")->samples()->empty());
}

// The music plays under everything, looped: it stays quiet and its end meets its start unheard.
TEST(ClipSynth, TheMusicLoopIsQuietAndJoinsWithoutAClick) {
    auto s = ClipSynth::generate("music", 44100);
    ASSERT_GT(s.size(), 44100u * 4);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.6f);
    // A looped clip jumps from its last sample to its first, so a large difference between them
    // would be heard as a click.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.02f);
}

TEST(ClipSynth, ContentNamingAnUnknownGeneratorIsRejected) {
    registerEngineTypes();
    const TypeInfo* t = TypeRegistry::instance().find("AudioClip");
    ASSERT_NE(t, nullptr);
    auto clip = t->createAsset();
    const FieldInfo* synth = t->field("synth");
    ASSERT_NE(synth, nullptr);
    // The setter needs a resolver even for a plain string field; this one finds nothing, as no
    // reference is looked up here.
    struct NoRefs : RefResolver {
        SceneObject* object(const std::string&, std::string&) override { return nullptr; }
        Component* component(const std::string&, std::type_index, std::string&) override { return nullptr; }
        std::shared_ptr<Asset> asset(const std::string&, std::type_index, std::string&) override {
            return nullptr;
        }
    } refs;
    void* inst = t->instance(*clip);
    EXPECT_EQ(synth->set(inst, "coin", refs), "");
    // A setter returns an empty string on success and a message otherwise. The refused "cion"
    // leaves the earlier "coin" in place, as the next check confirms.
    EXPECT_NE(synth->set(inst, "cion", refs).find("expected one of: coin, drop"), std::string::npos);
    EXPECT_EQ(synth->get(inst), "coin");
    // Setting the generator's name through the field is enough to give the clip samples; no
    // separate load step is called.
    EXPECT_GT(static_cast<AudioClip&>(*clip).frames(), 0u);
}

}  // namespace
