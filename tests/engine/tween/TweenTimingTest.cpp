// When tweens run: default ease, delay, loops, relative ends, speeds, clocks and time scales.
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tweentest::expectNear;

namespace {

// The last number written by a count() tween lands in value. Two such tweens in one test would
// write the same field, so a test that reads several values at once gives the others their own
// variable.
struct TweenTimingTest : tweentest::TweenFixture {
    float value = 0;
    Tween count(float from, float to, float duration) {
        return tweens.floatTween(from, to, duration, [this](float v) { value = v; });
    }
};

// With no ease set, half the time gives 1 - (1 - 0.5)^2 = 0.75 instead of the linear 0.5.
TEST_F(TweenTimingTest, DefaultEaseIsOutQuad) {
    count(0, 1, 1);
    run(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTimingTest, DelayWaitsAndReadsTheStartWhenItEnds) {
    obj->setLocalPosition({0, 0, 0});
    Tween t = tweens.move(*obj, {4, 0, 0}, 1, Space::Local).setDelay(0.5f).setEase(Ease::Linear);
    run(0.25f);
    obj->setLocalPosition({2, 0, 0});  // moved while the tween waits
    run(0.25f);
    expectNear(obj->localPosition(), {2, 0, 0});
    EXPECT_TRUE(t.isActive());
    // The start is x = 2, read as the delay ran out, so half of the one-second play gives 2 + (4 -
    // 2) * 0.5 = 3. A start read at creation would give 2 here.
    run(0.5f);
    expectNear(obj->localPosition(), {3, 0, 0});  // halfway from where it was when the wait ended
    run(0.5f);
    expectNear(obj->localPosition(), {4, 0, 0});
}

TEST_F(TweenTimingTest, RelativeEndsAddToTheStart) {
    obj->setLocalPosition({1, 2, 3});
    obj->setLocalScale({1, 1, 2});
    tweens.moveAxis(*obj, Axis::X, 0.5f, 0.5f, Space::Local).setRelative();
    tweens.scaleAxis(*obj, Axis::Z, 4, 0.5f).setRelative();
    // The getter supplies the start and -3 is an offset to it, so the tween ends at 10 - 3 = 7.
    tweens.to<float>(*obj, [] { return 10.0f; }, [this](float v) { value = v; }, -3, 0.5f).setRelative();
    run(0.5f);
    expectNear(obj->localPosition(), {1.5f, 2, 3});
    expectNear(obj->localScale(), {1, 1, 6});
    EXPECT_EQ(value, 7);
}

TEST_F(TweenTimingTest, LoopsRestartOrYoyoAndCompleteOnceAfterTheLast) {
    struct Case {
        LoopType type;
        int loops;
        float atEnd;
    };
    // A yoyo's final value depends on whether its count is even or odd: two plays finish back at
    // 0, three finish at 1.
    for (Case c : {Case{LoopType::Restart, 3, 1}, Case{LoopType::Yoyo, 2, 0}, Case{LoopType::Yoyo, 3, 1}}) {
        SCOPED_TRACE(c.loops);
        int completed = 0;
        std::vector<float> seen;
        tweens.floatTween(0, 1, 0.5f, [&](float v) { seen.push_back(v); })
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .onComplete([&] { ++completed; });
        // Stops one step short of the end, so that the next single step must be the one that
        // completes. For three loops that is 1.5 s less kStep.
        run(0.5f * static_cast<float>(c.loops) - kStep);
        EXPECT_EQ(completed, 0);
        run(kStep);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(seen.back(), c.atEnd);
        // A half-second play takes four steps, and each step calls the setter once, so a loop
        // boundary neither skips nor doubles a value. Index 4 is therefore the first step of the
        // second play.
        EXPECT_EQ(seen.size(), 4u * static_cast<unsigned>(c.loops));
        EXPECT_FLOAT_EQ(seen[4], c.type == LoopType::Restart ? 0.25f : 0.75f);  // early in the second play
        run(1);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTimingTest, EndlessLoopsRunUntilKilled) {
    obj->setLocalScale(Vec3::one());
    Tween pulse = tweens.punchScale(*obj, {0.1f, 0.1f, 0.1f}, 0.25f, 1, 0).setLoops(-1);
    run(10);
    EXPECT_TRUE(pulse.isActive());
    run(0.0625f, 0.0625f);
    EXPECT_NEAR(obj->localScale().x, 1.1f, 1e-5f);  // the top of a later play's punch
    // Completing an endless tween settles it at the end of the current play. A punch ends where it
    // began, so the scale is exactly one again.
    pulse.kill(true);
    EXPECT_EQ(obj->localScale(), Vec3::one());
    EXPECT_FALSE(pulse.isActive());
}

TEST_F(TweenTimingTest, SpeedBasedReadsTheDurationAsASpeed) {
    obj->setPosition({0, 0, 0});
    // Speed-based durations come from distance over speed: 10 units at 5 per second take 2 s, so
    // 1.75 s reaches 8.75.
    Tween move = tweens.moveAxis(*obj, Axis::Z, 10, 5).setSpeedBased().setEase(Ease::Linear);
    obj->setLocalRotation({});
    Tween turn = tweens.rotate(*obj, {0, 90, 0}, 60, Space::Local).setSpeedBased();
    float f = 0;
    // The distance counts without its sign: from 2 to -2 is 4, which at 2 per second also takes 2
    // s.
    Tween value = tweens.floatTween(2, -2, 2, [&](float v) { f = v; }).setSpeedBased();
    run(1.75f);
    EXPECT_NEAR(obj->position().z, 8.75f, 1e-4f);
    EXPECT_TRUE(move.isActive());
    EXPECT_TRUE(value.isActive());
    EXPECT_FALSE(turn.isActive());  // 90 degrees at 60 per second
    run(0.25f);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(value.isActive());
    EXPECT_EQ(f, -2);
}

TEST_F(TweenTimingTest, ZeroDurationOrZeroSpeedFinishesAtTheFirstStep) {
    int completed = 0;
    tweens.moveAxis(*obj, Axis::X, 3, 0, Space::Local).onComplete([&] { ++completed; });
    tweens.moveAxis(*obj, Axis::Y, 4, 0, Space::Local).setSpeedBased().onComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);  // configured before it runs
    // Even a step of no time finishes both tweens, and a speed of zero counts as an immediate end,
    // not as a play that lasts forever.
    tweens.advance(0, 0);
    EXPECT_EQ(completed, 2);
    expectNear(obj->localPosition(), {3, 4, 0});
}

TEST_F(TweenTimingTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
    float scaled = 0, unscaled = 0;
    tweens.floatTween(0, 1, 0.5f, [&](float v) { scaled = v; });
    tweens.floatTween(0, 1, 0.5f, [&](float v) { unscaled = v; }).setUnscaled();
    rt.frame();
    const float frozenAt = scaled;
    // Compared exactly below: at time scale zero the scaled tween keeps its progress, and it
    // resumes from there once the scale is back at 1.
    rt.time().setTimeScale(0);
    rt.frames(60);
    EXPECT_EQ(scaled, frozenAt);
    EXPECT_EQ(unscaled, 1);
    rt.time().setTimeScale(1);
    rt.frames(30);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTimingTest, PerTweenTimeScaleMultipliesItsClock) {
    // The scale divides the playing time: at 2 the one-second tween ends after 0.5 s, at 0.5 it
    // needs 2 s and has reached 0.25 by then, and at 0 it stays active without ending.
    Tween fast = count(0, 1, 1).setTimeScale(2);
    float slowValue = 0;
    Tween slow = tweens.floatTween(0, 1, 1, [&](float v) { slowValue = v; }).setTimeScale(0.5f).setEase(Ease::Linear);
    Tween still = count(0, 1, 1).setTimeScale(0);
    run(0.5f);
    EXPECT_FALSE(fast.isActive());
    EXPECT_FLOAT_EQ(slowValue, 0.25f);
    run(10);
    EXPECT_TRUE(still.isActive());
    EXPECT_FALSE(slow.isActive());
}

}  // namespace
