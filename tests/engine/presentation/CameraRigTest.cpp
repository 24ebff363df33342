/*
 * Runs a virtual camera rig frame by frame and checks where it puts the main camera. The
 * animator's state selects the shot, the follow target and the shot's offset give the position,
 * and a change of state blends from one shot to the next. The remaining tests cover a target that
 * is absent, destroyed or replaced, and a path that damps sideways movement.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/math/Mathf.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/VirtualCameraRig.h"

using namespace engine;
using presentationtest::PresentationTest;

namespace {

struct CameraRigTest : PresentationTest {
    SceneObject* camera = make("Main Camera");
    SceneObject* player = make("Player");
    SceneObject* rigObject = make("CameraRig");
    VirtualCameraRig* rig = nullptr;
    Animator* animator = nullptr;
    // Wires up what the rig works with: a tagged main camera, an animator on its own object and a
    // target to follow. A blend time of one second lets the tests count a blend in frames.
    CameraRigTest() {
        camera->setTag(std::string(engine::Camera::kMainTag));
        animator = rigObject->addComponent<Animator>();
        animator->states = {"Runner", "MiniGame", "LevelEnd"};
        rig = rigObject->addComponent<VirtualCameraRig>();
        rig->follow = player;
        rig->blendTime = 1;
    }
};

TEST_F(CameraRigTest, FollowsTheTargetWithTheShotOfTheAnimatorState) {
    player->setPosition({1, 0, 20});
    rt.frame();
    EXPECT_EQ(camera->position(), Vec3(1, 0, 20) + rig->runnerOffset) << "the first shot is taken at once";
    // Look point and offset are both relative to the target, so their difference is the viewing
    // direction. Two unit vectors that agree have a dot product of 1.
    Vec3 look = (rig->runnerLook - rig->runnerOffset).normalized();
    EXPECT_NEAR(Vec3::dot(camera->forward(), look), 1.0f, 1e-4f);

    player->setPosition({1, 0, 25});
    rt.frame();
    EXPECT_EQ(camera->position(), Vec3(1, 0, 25) + rig->runnerOffset);
}

TEST_F(CameraRigTest, AStateChangeBlendsOverTheBlendTime) {
    // Lets the runner shot settle first, so that the state change has a shot to blend from.
    rt.frame();
    Vec3 start = camera->position();
    animator->play("LevelEnd");
    rt.frames(30);  // half the blend
    Vec3 mid = camera->position();
    // The player stands at the origin, so the offset is also the final world position.
    Vec3 end = rig->levelEndOffset;
    EXPECT_NEAR(Vec3::distance(mid, Vec3::lerp(start, end, 0.5f)), 0, 0.05f) << "smoothstep is 0.5 half way";
    // With the 30 before, this makes 61 frames, one more than the blend needs, so rounding in the
    // summed time cannot leave it unfinished.
    rt.frames(31);
    EXPECT_EQ(camera->position(), end);
    EXPECT_EQ(rig->shownState, "LevelEnd");
}

TEST_F(CameraRigTest, MissingPiecesAreReportedOnceAndLeaveTheCamera) {
    rig->follow.reset();
    camera->setPosition({3, 3, 3});
    rt.frames(3);
    EXPECT_EQ(camera->position(), Vec3(3, 3, 3));
    int reports = 0;
    // Each comparison adds 1 for a line that holds the message, so three frames without a target
    // must add up to one report.
    for (auto& l : capture->lines()) reports += l.text.find("no follow target") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// A machine swap destroys the followed object and hands over its successor a moment later: the
// camera waits where it is, without an error, and follows the new target once it is given.
TEST_F(CameraRigTest, AFollowedTargetThatIsDestroyedHoldsTheCameraQuietly) {
    rt.frame();
    const Vec3 held = camera->position();
    // Unlike the cleared reference in the test above, a target that was set and then destroyed
    // must not be reported.
    player->destroy();
    rt.frames(3);
    EXPECT_EQ(camera->position(), held);
    for (auto& l : capture->lines()) EXPECT_EQ(l.text.find("VirtualCameraRig"), std::string::npos) << l.text;

    SceneObject* successor = make("Player 2");
    successor->setPosition({0, 0, 40});
    rig->follow = successor;
    // A new target is taken up within one frame and without a blend, as the shot itself has not
    // changed.
    rt.frame();
    EXPECT_EQ(camera->position(), Vec3(0, 0, 40) + rig->runnerOffset);
}

// The runner shot follows the path fully along it and only partly across it; the mini-game shot
// follows the path itself.
TEST_F(CameraRigTest, TheRunnerShotFollowsOnlyItsShareOfTheSidewaysDistanceFromThePath) {
    SceneObject* path = make("Track");
    path->setPosition({0, 0, 30});
    player->setPosition({3, 0, 32});
    rig->miniGameFollow = path;
    // The path runs along z at x 0 and the player is 3 to the side, so the camera's base point is
    // at x 3 * 0.4 = 1.2. Its z stays the player's full 32.
    rig->runnerSideFollow = 0.4f;
    rt.frame();
    EXPECT_NEAR(Vec3::distance(camera->position(), Vec3(1.2f, 0, 32) + rig->runnerOffset), 0, 1e-4f);
    // A full share cancels the damping, and the camera is level with the player again on the next
    // frame.
    rig->runnerSideFollow = 1;
    rt.frame();
    EXPECT_NEAR(Vec3::distance(camera->position(), Vec3(3, 0, 32) + rig->runnerOffset), 0, 1e-4f);
}

}  // namespace
