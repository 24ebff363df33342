/*
 * Drives a component's coroutines and timed calls frame by frame and checks when they resume.
 * Host's routines log a mark around their waits, so the log shows how far they got. Time scale,
 * deactivation, stopping and destruction are varied to show what holds or ends them.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine scaled() {
        log.push_back("s0");
        co_await waitSeconds(0.5);
        log.push_back("s1");
    }
    Routine real() {
        log.push_back("r0");
        co_await waitRealSeconds(0.5);
        log.push_back("r1");
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("f" + std::to_string(i));
            co_await nextFrame();
        }
    }
    Routine stopsItself() {
        log.push_back("before");
        co_await nextFrame();
        // Stopping does not interrupt the code that is running; the routine goes on to its next
        // wait and is not resumed from there.
        stopAllRoutines();
        co_await nextFrame();
        log.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    Runtime rt;
    // Uses rt in its initializer, so it has to be declared after it.
    Host* host = rt.activeScene().createObject("H")->addComponent<Host>();
    int count(const std::string& s) {
        return static_cast<int>(std::count(host->log.begin(), host->log.end(), s));
    }
};

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsGoOn) {
    host->startRoutine(host->scaled());
    host->startRoutine(host->real());
    EXPECT_EQ(host->log, (std::vector<std::string>{"s0", "r0"}));  // ran to the first wait at once
    rt.time().setTimeScale(0);
    rt.frames(60);
    EXPECT_EQ(count("r1"), 1);
    EXPECT_EQ(count("s1"), 0);
    rt.time().setTimeScale(1);
    // Half a second is 30 frames of 1/60 second: 29 fall short, and 31 are past it even if
    // rounding costs a frame.
    rt.frames(29);
    EXPECT_EQ(count("s1"), 0);
    rt.frames(2);
    EXPECT_EQ(count("s1"), 1);
}

TEST_F(RoutineTest, FrameWaitsResumeOncePerFrame) {
    host->startRoutine(host->frames());
    rt.frame();
    // f0 is logged when the routine starts, f1 by the one frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1"}));
    rt.frames(5);
    EXPECT_EQ(host->log.size(), 3u);
    EXPECT_EQ(rt.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationDestructionOrStop) {
    host->startRoutine(host->frames());
    host->object().setActive(false);
    EXPECT_EQ(rt.scheduler().routineCount(), 0u);
    host->object().setActive(true);
    RoutineId id = host->startRoutine(host->scaled());
    host->stopRoutine(id);
    EXPECT_FALSE(rt.scheduler().isRunning(id));
    host->startRoutine(host->stopsItself());
    rt.frames(3);
    EXPECT_EQ(count("never"), 0);
    host->startRoutine(host->scaled());
    host->object().destroy();
    rt.frames(60);
    EXPECT_EQ(rt.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedAndRepeatedCallsByName) {
    int once = 0, repeated = 0, real = 0;
    host->invoke("once", 0.1, [&] { ++once; });
    host->invokeRepeating("tick", 0.0, 0.25, [&] { ++repeated; });
    host->invoke(
        "real", 0.2, [&] { ++real; }, TimeMode::Real);
    rt.time().setTimeScale(0);
    rt.frames(30);
    // Real time runs on at scale 0, so the 0.2 seconds pass within the 30 frames, while the scaled
    // call is held.
    EXPECT_EQ(real, 1);
    EXPECT_EQ(once, 0);
    rt.time().setTimeScale(1);
    rt.frames(60);  // one second: ticks at 0, .25, .5, .75, 1.0
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    EXPECT_TRUE(host->isInvoking("tick"));
    host->cancelInvoke("tick");
    rt.frames(60);
    EXPECT_EQ(repeated, 5);
    EXPECT_FALSE(host->isInvoking("tick"));
}

}  // namespace
