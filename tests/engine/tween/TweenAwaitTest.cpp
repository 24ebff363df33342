// Routines waiting for tweens: they must behave as completion callbacks do, frame for frame, and
// end cleanly (never resumed, frame destroyed) whenever a callback would be dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Axis;
using engine::Routine;
using engine::SceneObject;
using engine::Tween;
using engine::Vec3;

struct AwaitHost : engine::Component {};

// What a waiting routine went through; the guard lives in the routine's frame.
struct AwaitProbe {
    std::vector<std::string> lines;
    int framesDestroyed = 0;
};
struct AwaitFrameGuard {
    AwaitProbe& seen;
    ~AwaitFrameGuard() { ++seen.framesDestroyed; }
};

struct TweenAwait : ::testing::Test {
    engine::Runtime rt;
    engine::TweenSystem& tweens = engine::TweenSystem::of(rt);
    AwaitHost* host = rt.activeScene().createObject("Host")->addComponent<AwaitHost>();
    SceneObject* byCallback = rt.activeScene().createObject("ByCallback");
    SceneObject* byRoutine = rt.activeScene().createObject("ByRoutine");
    AwaitProbe seen;

    std::string at() { return "@" + std::to_string(rt.time().frameCount()); }
    // One tween with a completion callback, awaited by a routine of the host.
    Routine awaitOne(Tween t) {
        AwaitFrameGuard guard{seen};
        co_await t;
        seen.lines.push_back("routine" + at());
    }
};

// The same three-step sequence written with callbacks and with a routine, on two objects.
struct ClockCase {
    const char* name;
    float timeScale;       // of the run
    bool unscaled;         // every tween of the sequence
    float tweenTimeScale;  // every tween's own
};

TEST_F(TweenAwait, ARoutineMovesFrameForFrameWithTheCallbackChainItReplaces) {
    const ClockCase cases[] = {
        {"scaled", 1, false, 1},
        {"unscaled while the run is paused", 0, true, 1},
        {"slowed run, doubled tweens", 0.5f, false, 2},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt.time().setTimeScale(c.timeScale);
        byCallback->setPosition({});
        byRoutine->setPosition({});
        auto clock = [&c](Tween t) { return t.setUnscaled(c.unscaled).setTimeScale(c.tweenTimeScale); };
        std::vector<std::string> ends;
        clock(tweens.moveAxis(*byCallback, Axis::X, 1, 0.25f)).onComplete([&] {
            clock(tweens.moveAxis(*byCallback, Axis::Y, 1, 0.2f)).onComplete([&] {
                clock(tweens.scale(*byCallback, 2, 0.1f)).onComplete([&] {
                    ends.push_back("callbacks" + at());
                });
            });
        });
        host->startRoutine([](TweenAwait& f, auto clock, std::vector<std::string>& ends) -> Routine {
            co_await clock(f.tweens.moveAxis(*f.byRoutine, Axis::X, 1, 0.25f));
            co_await clock(f.tweens.moveAxis(*f.byRoutine, Axis::Y, 1, 0.2f));
            co_await clock(f.tweens.scale(*f.byRoutine, 2, 0.1f));
            ends.push_back("routine" + f.at());
        }(*this, clock, ends));
        for (int frame = 0; frame < 60 && ends.size() < 2; ++frame) {
            rt.frame();
            ASSERT_EQ(byRoutine->position(), byCallback->position()) << "frame " << frame;
            ASSERT_EQ(byRoutine->localScale(), byCallback->localScale()) << "frame " << frame;
        }
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[1], "routine" + ends[0].substr(ends[0].find('@')));  // the same frame, callback first
        EXPECT_EQ(byRoutine->localScale(), (Vec3{2, 2, 2}));
        EXPECT_EQ(rt.scheduler().routineCount(), 0u);
    }
}

// How the awaited tween (or the routine's host) ends, and whether the routine goes on.
struct EndCase {
    const char* name;
    std::function<void(TweenAwait&, Tween&, SceneObject& target, SceneObject& host)> act;  // at frame 5
    bool resumes;
};

bool anyRoutineLine(const std::vector<std::string>& log) {
    return std::any_of(log.begin(), log.end(),
                       [](const std::string& l) { return l.rfind("routine", 0) == 0; });
}

TEST_F(TweenAwait, ARoutineGoesOnOnlyWhenItsTweenCompletesAndNeverOutlivesItsHostOrTween) {
    using F = TweenAwait;
    const EndCase cases[] = {
        {"completes", [](F&, Tween&, SceneObject&, SceneObject&) {}, true},
        {"killed with completion", [](F&, Tween& t, SceneObject&, SceneObject&) { t.kill(true); }, true},
        {"killed", [](F&, Tween& t, SceneObject&, SceneObject&) { t.kill(); }, false},
        {"its target's tweens killed",
         [](F& f, Tween&, SceneObject& target, SceneObject&) { f.tweens.killTweensOf(target); }, false},
        {"target destroyed", [](F&, Tween&, SceneObject& target, SceneObject&) { target.destroy(); }, false},
        {"host destroyed", [](F&, Tween&, SceneObject&, SceneObject& host) { host.destroy(); }, false},
        {"host deactivated", [](F&, Tween&, SceneObject&, SceneObject& host) { host.setActive(false); },
         false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        SceneObject* owner = rt.activeScene().createObject("Owner");
        SceneObject* target = rt.activeScene().createObject("Target");
        Tween t = tweens.moveAxis(*target, Axis::X, 1, 0.25f).onComplete([this] {
            seen.lines.push_back("callback" + at());
        });
        const engine::RoutineId id = owner->addComponent<AwaitHost>()->startRoutine(awaitOne(t));
        rt.frames(5);
        ASSERT_TRUE(rt.scheduler().isRunning(id));
        c.act(*this, t, *target, *owner);
        rt.frames(30);

        EXPECT_FALSE(rt.scheduler().isRunning(id));
        EXPECT_EQ(seen.framesDestroyed, 1);  // no routine left behind, none destroyed twice
        if (c.resumes) {
            ASSERT_EQ(seen.lines.size(), 2u);
            EXPECT_EQ(seen.lines[1], "routine" + seen.lines[0].substr(seen.lines[0].find('@')));
        } else {
            EXPECT_FALSE(anyRoutineLine(seen.lines));
        }
        rt.activeScene().clear();
    }
}

TEST_F(TweenAwait, WaitingForAnEndedTweenOrAnEmptyHandleGoesOnAtOnce) {
    Tween ended = tweens.moveAxis(*byRoutine, Axis::X, 1, 0.25f);
    ended.kill();
    host->startRoutine(awaitOne(ended));
    host->startRoutine(awaitOne(Tween{}));
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"routine@0", "routine@0"}));
    EXPECT_EQ(rt.scheduler().routineCount(), 0u);
}

// The routine a completion wakes runs inside the step of whoever completed the tween, and may stop
// that very routine: it must end once it suspends, not be destroyed under its own feet.
TEST_F(TweenAwait, ARoutineStoppedByTheRoutineItWakesEndsWhenItSuspends) {
    struct EndMark {
        AwaitProbe& seen;
        const char* line;
        ~EndMark() { seen.lines.push_back(line); }
    };
    Tween t = tweens.moveAxis(*byRoutine, Axis::X, 1, 10);
    engine::RoutineId killer = 0;
    host->startRoutine(
        [](AwaitProbe& seen, engine::Scheduler& s, Tween t, engine::RoutineId& killer) -> Routine {
            EndMark end{seen, "waiter ended"};
            co_await t;
            s.stop(killer);
            seen.lines.push_back("woken, killer stopped");
        }(seen, rt.scheduler(), t, killer));
    killer = host->startRoutine([](AwaitProbe& seen, Tween t) -> Routine {
        EndMark end{seen, "killer ended"};
        co_await engine::nextFrame();
        t.kill(true);
        seen.lines.push_back("killer goes on to its next wait");
        co_await engine::nextFrame();
        seen.lines.push_back("never");
    }(seen, t));
    rt.frames(3);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"woken, killer stopped", "waiter ended",
                                                    "killer goes on to its next wait", "killer ended"}));
    EXPECT_EQ(rt.scheduler().routineCount(), 0u);
}

}  // namespace
