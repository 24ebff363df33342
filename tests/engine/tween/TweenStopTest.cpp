// Stopping tweens: by handle or by target, with or without completion, by destroying the target,
// and from callbacks that run while the system steps.
#include <stdexcept>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using tweentest::expectNear;

namespace {

struct Holder : Component {
    float level = 0;
};

struct TweenStopTest : tweentest::TweenFixture {
    int completed = 0;
};

TEST_F(TweenStopTest, KillingWithoutCompletionStopsWhereItIs) {
    obj->setLocalScale(Vec3::one());
    Tween a = tweens.scale(*obj, 3, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
    Tween b = tweens.moveAxis(*obj, Axis::X, 5, 1, Space::Local).onComplete([&] { ++completed; });
    Tween other = tweens.floatTween(0, 1, 5, nullptr);
    run(0.5f);
    EXPECT_EQ(tweens.killTweensOf(*obj), 2);
    expectNear(obj->localScale(), {2, 2, 2});
    run(1);
    expectNear(obj->localScale(), {2, 2, 2});
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(a.isActive() || b.isActive());
    EXPECT_TRUE(other.isActive());
    a.kill(true);  // an ended tween's handle does nothing
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenStopTest, KillingWithCompletionJumpsToTheEndAndCompletesOnce) {
    obj->setLocalPosition({});
    Tween a = tweens.moveAxis(*obj, Axis::X, 5, 1, Space::Local).onComplete([&] { ++completed; });
    Tween waiting = tweens.scale(*obj, 2, 1).setDelay(3).onComplete([&] { ++completed; });
    Tween yoyo = tweens.moveAxis(*obj, Axis::Y, 4, 1, Space::Local).setLoops(2, LoopType::Yoyo);
    run(0.25f);
    EXPECT_EQ(tweens.killTweensOf(*obj, true), 3);
    EXPECT_EQ(completed, 2);
    expectNear(obj->localPosition(), {5, 0, 0});  // the yoyo's last play ends back at the start
    // An endless tween completes where its current play ends.
    Tween endless = tweens.moveAxis(*obj, Axis::Z, 2, 1, Space::Local).setLoops(-1, LoopType::Yoyo);
    run(1.5f);
    endless.kill(true);
    EXPECT_EQ(obj->localPosition().z, 0);
    expectNear(obj->localScale(), {2, 2, 2});
    a.kill(true);
    run(2);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(waiting.isActive() || yoyo.isActive());
}

TEST_F(TweenStopTest, ADestroyedTargetStopsItsTweensSilently) {
    auto* holder = parent->addComponent<Holder>();
    SceneObject* gone = rt.activeScene().createObject("Gone");
    tweens.move(*gone, {1, 1, 1}, 1).onComplete([&] { ++completed; });
    tweens.punchScale(*gone, {1, 1, 1}, 1).onComplete([&] { ++completed; });
    tweens
        .to<float>(
            *holder, [holder] { return holder->level; }, [holder](float v) { holder->level = v; }, 1, 1)
        .onComplete([&] { ++completed; });
    tweens.floatTween(0, 1, 1, [holder](float v) { holder->level = v; }).setTarget(*holder);
    rt.frame();
    EXPECT_EQ(tweens.activeCount(), 4u);
    gone->destroy();
    holder->destroy();
    rt.frame();  // destroyed at the end of this frame; tweens of pending objects already stop
    rt.frames(90);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenStopTest, CompletionsMayStartAndKillTweensOfTheirOwnTarget) {
    // A bounce: stop everything, grow, and shrink back when the growth completes.
    obj->setLocalScale(Vec3::one());
    tweens.scale(*obj, 9, 5);
    auto bounce = [this] {
        tweens.killTweensOf(*obj);
        tweens.scale(*obj, 1.5f, 0.25f).onComplete([this] {
            tweens.killTweensOf(*obj);
            tweens.scale(*obj, 1, 0.25f).onComplete([this] { ++completed; });
        });
    };
    bounce();
    run(0.25f);
    expectNear(obj->localScale(), {1.5f, 1.5f, 1.5f});
    run(0.25f);
    expectNear(obj->localScale(), Vec3::one());
    EXPECT_EQ(completed, 1);

    // Completing every tween of the target keeps the ones its completions start.
    tweens.scale(*obj, 2, 1).onComplete([this] { tweens.scale(*obj, 3, 1); });
    EXPECT_EQ(tweens.killTweensOf(*obj, true), 1);
    EXPECT_EQ(tweens.activeCountOf(*obj), 1);
    run(1);
    expectNear(obj->localScale(), {3, 3, 3});
}

TEST_F(TweenStopTest, CallbacksMayKillThemselvesAndOthersMidStep) {
    std::vector<Tween> later;
    int updates = 0;
    Tween self;
    self = tweens.floatTween(0, 1, 1, nullptr).onUpdate([&] {
        ++updates;
        self.kill();
        for (Tween& t : later) t.kill();
        for (int i = 0; i < 300; ++i) tweens.floatTween(0, 1, 1, nullptr);  // grows the pool mid-step
    });
    for (int i = 0; i < 3; ++i) later.push_back(tweens.floatTween(0, 1, 1, [&](float) { ++completed; }));
    run(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 300u);

    // Completing itself from its own update (which runs again for the last value) completes once.
    Tween finisher;
    finisher = tweens.floatTween(0, 1, 1, nullptr).onUpdate([&] { finisher.kill(true); }).onComplete([&] {
        ++completed;
    });
    run(kStep);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(finisher.isActive());
}

TEST_F(TweenStopTest, AThrowingCallbackIsLoggedAndStopsOnlyItsTween) {
    auto capture = std::make_shared<CaptureLogSink>();
    rt.log().addSink(capture);
    Tween bad = tweens.floatTween(0, 1, 1, [](float) { throw std::runtime_error("boom"); });
    Tween good = tweens.floatTween(0, 1, 1, nullptr);
    run(0.5f);
    EXPECT_TRUE(capture->contains("Exception in tween setter: boom"));
    EXPECT_FALSE(bad.isActive());
    EXPECT_TRUE(good.isActive());
}

TEST_F(TweenStopTest, TheLaterTweenWinsEvenInAReusedRecord) {
    tweens.floatTween(0, 1, 0.125f, nullptr);  // ends first and frees the oldest record
    tweens.moveAxis(*obj, Axis::X, 5, 1, Space::Local).setEase(Ease::Linear);
    run(0.25f);
    tweens.moveAxis(*obj, Axis::X, -5, kStep, Space::Local);  // reuses that record
    run(kStep);
    EXPECT_EQ(obj->localPosition().x, -5);
}

TEST_F(TweenStopTest, AHandleOutlivesItsSystem) {
    Tween kept;
    {
        Runtime other;
        kept = TweenSystem::of(other).floatTween(0, 1, 1, nullptr);
        EXPECT_TRUE(kept.isActive());
    }
    EXPECT_FALSE(kept.isActive());
    kept.setEase(Ease::Linear).kill(true);
}

}  // namespace
