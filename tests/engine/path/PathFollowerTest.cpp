/*
 * Drives a follower along a straight path frame by frame and checks where it and its object end up
 * and which markers it announces. The fixture builds the path and the rider and collects marker
 * names in order; each test then sets a speed or moves the follower by hand, runs frames and
 * compares the results with simple arithmetic on a path 20 units long.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/path/PathFollower.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// Members are initialised in the order they are declared, and each uses earlier ones: the runtime
// first, then the objects, then their components.
struct PathFollowerTest : ::testing::Test {
    Runtime rt{{1, 0.25f}};  // quarter-second frames keep the arithmetic exact
    SceneObject* track = rt.activeScene().createObject("Track");
    Path* path = track->addComponent<Path>();
    SceneObject* rider = rt.activeScene().createObject("Rider");
    PathFollower* follower = rider->addComponent<PathFollower>();
    std::vector<std::string> passed;

    PathFollowerTest() {
        path->controlPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
        // The names are not in path order, so the tests can tell firing by percentage from firing
        // by place in the list.
        path->markerNames = {"half", "quarter", "three quarters"};
        path->markerPercentages = {0.5f, 0.25f, 0.75f};
        follower->path = path;
        follower->markerPassed().subscribe(
            [this](PathFollower&, const std::string& m) { passed.push_back(m); });
    }
};

TEST_F(PathFollowerTest, CoversSpeedTimesTimeAndFacesAlongThePath) {
    follower->followSpeed = 4;
    // 4 units a second for four quarter seconds is 4 of 20 units, or 0.2.
    rt.frames(4);  // one second
    EXPECT_NEAR(follower->positionPercentage, 0.2f, 1e-4f);
    EXPECT_NEAR(rider->position().z, 4, 1e-3f);
    EXPECT_NEAR(rider->forward().z, 1, 1e-4f);
    // With time scaled to zero, four more frames must not move the rider.
    rt.time().setTimeScale(0);
    rt.frames(4);
    EXPECT_NEAR(rider->position().z, 4, 1e-3f);
}

TEST_F(PathFollowerTest, PercentageIsClampedAndTheEndStopsIt) {
    follower->setPositionPercentage(-1);
    EXPECT_EQ(follower->positionPercentage, 0);
    follower->setPositionPercentage(2);
    EXPECT_EQ(follower->positionPercentage, 1);
    // NaN must leave the 1 set by the call before.
    follower->setPositionPercentage(NAN);
    EXPECT_EQ(follower->positionPercentage, 1);
    follower->setPositionPercentageSilently(0.9f);
    // One frame would cover 25 units with only 2 left, so the follower must stop at the end.
    follower->followSpeed = 100;
    rt.frames(3);
    EXPECT_EQ(follower->positionPercentage, 1);
    EXPECT_NEAR(rider->position().z, 20, 1e-3f);
    follower->positionPercentage = 7;  // straight into the field, as content or a script may
    follower->followSpeed = 0;
    // Writing the field skips the setter's clamp, so the frame itself has to bring 7 back to 1,
    // even at speed zero.
    rt.frame();
    EXPECT_EQ(follower->positionPercentage, 1);
}

TEST_F(PathFollowerTest, MarkersFireOnceEachInOrderAndNeverWhenMovedSilently) {
    follower->followSpeed = 8;  // 0.1 of the path per quarter second
    // Six frames reach 0.6, past the markers at 0.25 and 0.5.
    rt.frames(6);
    EXPECT_EQ(passed, (std::vector<std::string>{"quarter", "half"}));
    follower->setPositionPercentageSilently(0.9f);  // jumps over "three quarters"
    follower->setPositionPercentageSilently(0.3f);
    // Moves from 0.3 to 0.4, where there is no marker. The silent jumps must not be made up for
    // here.
    rt.frames(1);
    EXPECT_EQ(passed.size(), 2u);
    follower->followSpeed = 0;
    // Going from 0.4 to 0.8 passes 0.5 again, so "half" fires a second time: a marker fires once
    // per pass, not once ever.
    follower->setPositionPercentage(0.8f);  // a firing move passes the two ahead
    follower->setPositionPercentage(0.1f);  // moving back fires nothing
    EXPECT_EQ(passed, (std::vector<std::string>{"quarter", "half", "half", "three quarters"}));
}

TEST_F(PathFollowerTest, AKnockbackTweenSlidesBackWithoutFiringMarkers) {
    TweenSystem& tweens = TweenSystem::of(rt);
    follower->setPositionPercentageSilently(0.3f);
    const float p = follower->positionPercentage;
    // The slide from 0.3 to 0.2 crosses the marker at 0.25, yet nothing may fire, while the rider
    // must still follow to z 4.
    tweens.floatTween(p, p - 0.1f, 1, [f = follower](float v) { f->setPositionPercentageSilently(v); })
        .setTarget(*follower);
    rt.frames(4);
    EXPECT_NEAR(follower->positionPercentage, 0.2f, 1e-5f);
    EXPECT_NEAR(rider->position().z, 4, 1e-3f);
    EXPECT_TRUE(passed.empty());
}

TEST_F(PathFollowerTest, AMissingPathIsReportedOnceAndNothingMoves) {
    auto capture = std::make_shared<CaptureLogSink>();
    rt.log().addSink(capture);
    track->destroy();
    rt.frame();  // the track goes at the end of the frame
    // Set only after the track is gone, so nothing done while the path still existed can overwrite
    // it.
    rider->setPosition({1, 1, 1});
    follower->followSpeed = 5;
    rt.frames(5);
    EXPECT_EQ(rider->position(), (Vec3{1, 1, 1}));
    int reports = 0;
    for (const LogLine& l : capture->lines())
        reports += l.text == "Rider: the PathFollower has no path to follow";
    EXPECT_EQ(reports, 1);
}

TEST_F(PathFollowerTest, UnmatchedMarkerListsAreReportedAndIgnored) {
    auto capture = std::make_shared<CaptureLogSink>();
    rt.log().addSink(capture);
    path->markerNames.push_back("orphan");
    // 80 units a second covers all 20 units in one frame, so the three paired markers must all
    // fire in that single step.
    follower->followSpeed = 80;
    rt.frames(1);
    EXPECT_EQ(passed.size(), 3u);
    EXPECT_TRUE(capture->contains(
        "Track: the Path has 4 marker names but 3 marker percentages; the unmatched ones are ignored"));
}

}  // namespace
