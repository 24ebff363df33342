/*
 * Checks the camera's mapping between world and screen in both directions, and the choice of the
 * main camera. Screen points carry pixels in x and y and the depth in front of the camera in z, so
 * a projected point can be turned back into the same world point. The camera takes its aspect from
 * the Screen service, which the fixture installs before a test makes a camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Screen.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraTest : ::testing::Test {
    Runtime rt;
    // A portrait screen, 1080 wide and 1920 high, so its centre is at (540, 960).
    Screen& screen = rt.emplaceService<Screen>(1080, 1920);
    Camera* make(const char* name, Vec3 pos = {}, Quat rot = {}) {
        SceneObject* o = rt.activeScene().createObject(name);
        o->setPosition(pos);
        o->setRotation(rot);
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, ProjectsLikeAPerspectiveCamera) {
    Camera* cam = make("Cam");
    cam->fieldOfView = 60;
    // The field of view is the full vertical angle, so half of it, 30 degrees, spans from the
    // centre to the top edge. At depth 10 the half height is 10 * 0.577 = 5.77 and the half width
    // 5.77 * 1080 / 1920 = 3.25.
    const float t = std::tan(30 * mathf::kDeg2Rad);
    expectNear(cam->worldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
    // The top edge of the view at depth 10, and the right edge (the aspect is width / height).
    expectNear(cam->worldToScreenPoint({0, 10 * t, 10}), {540, 1920, 10}, 1e-2f);
    expectNear(cam->worldToScreenPoint({10 * t * 1080 / 1920.0f, 0, 10}), {1080, 960, 10}, 1e-2f);
    // Left-handed: +x is right on screen, the bottom-left corner is the origin.
    expectNear(cam->worldToScreenPoint({-10 * t * 1080 / 1920.0f, -10 * t, 10}), {0, 0, 10}, 1e-2f);

    // A resized screen changes the aspect.
    screen.resize(1920, 1080);
    // Nothing is called on the camera after the resize; the aspect goes from 0.5625 to 1.778 by
    // following the screen.
    EXPECT_NEAR(cam->aspect(), 1920 / 1080.0f, 1e-6f);
}

TEST_F(CameraTest, WorldAndScreenRoundTrip) {
    // Turning about all three axes brings out mistakes in axis order or sign that a level camera
    // would hide.
    Camera* cam = make("Cam", {3, 8, -12}, Quat::euler(25, -30, 5));
    cam->fieldOfView = 45;
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, 2, 5}, Vec3{-4, 10, 20}, Vec3{10, -3, 40}}) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        Vec3 s = cam->worldToScreenPoint(p);
        EXPECT_GT(s.z, 0);
        expectNear(cam->screenToWorldPoint(s), p, 1e-3f);
        // The ray through the point's screen position passes through the point.
        Ray r = cam->screenPointToRay(s);
        EXPECT_NEAR(r.direction.length(), 1, 1e-5f);
        // The ray does not start at the camera's position, so the expected direction is taken from
        // the ray's own origin.
        Vec3 toP = p - r.origin;
        expectNear(r.direction, toP.normalized(), 1e-4f);
        // The dot product with forward measures depth, not distance: the origin lies on the near
        // plane, and for a point off the centre it is farther than nearClip from the camera
        // itself.
        EXPECT_NEAR(Vec3::dot(r.origin - cam->object().position(), cam->object().forward()), cam->nearClip,
                    1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheTaggedRunningCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(rt), nullptr);
    Camera* first = make("First");
    Camera* tagged = make("Tagged");
    // No camera carries the tag yet, so the one created first is chosen.
    EXPECT_EQ(Camera::main(rt.activeScene()), first);
    tagged->object().setTag(std::string(engine::Camera::kMainTag));
    EXPECT_EQ(Camera::main(rt.activeScene()), tagged);
    // The tag alone is not enough: once disabled, the tagged camera gives way to the untagged one.
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(rt), first);
    // An inactive object rules its camera out just as a disabled component does. The tagged one is
    // still off, so none is left.
    first->object().setActive(false);
    EXPECT_EQ(Camera::main(rt), nullptr);
}

}  // namespace
