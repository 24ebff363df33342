#include "PhysicsFixture.h"

using namespace engine;
using physicstest::expectNear;
using physicstest::PhysicsFixture;

namespace {

struct RigidbodyTest : PhysicsFixture {
    Rigidbody* body(SceneObject* o) { return o->addComponent<Rigidbody>(); }
};

TEST_F(RigidbodyTest, DynamicBodyFallsUnderGravityAndDrivesItsTransform) {
    SceneObject* ball = sphere("Ball", {0, 10, 0}, 0.5f);
    Rigidbody* rb = body(ball);
    step(50);  // one second
    // Semi-implicit Euler: the fall is g·dt²·n(n+1)/2 = 5.003 after 50 steps.
    EXPECT_NEAR(ball->position().y, 10 - 5.003f, 0.02f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(ball->position().x, 0, 1e-5f);

    // Rays see where the body went.
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.point.y, ball->position().y + 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, DynamicBodyLandsOnASolidCollider) {
    SceneObject* ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* crate = box("Crate", {0, 3, 0});
    body(crate);
    step(150);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ground->position().y, -0.5f, 1e-6f);  // transform-driven: never moved by the crate
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformUntilReleased) {
    SceneObject* cube = box("Cube", {0, 0, 0});
    Rigidbody* rb = body(cube);
    rb->isKinematic = true;
    rb->useGravity = false;
    step(10);
    EXPECT_EQ(cube->position(), (Vec3{0, 0, 0}));
    cube->setPosition({1, 0, 0});
    step();
    EXPECT_EQ(cube->position(), (Vec3{1, 0, 0}));
    // Thrown: dynamic with gravity and an upward kick. It rises first, then falls.
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->setVelocity({0, 7, 0});
    step(20);
    EXPECT_GT(cube->position().y, 1.9f);  // 7·0.4 − g·dt²·210 = 1.976
    step(60);
    EXPECT_LT(cube->position().y, 0.0f);
    EXPECT_NEAR(cube->position().x, 1, 1e-4f);
}

TEST_F(RigidbodyTest, FrozenAxesStay) {
    // A character held on its plane: no vertical motion, no turning, even when pushed off centre.
    SceneObject* c = box("Character", {0, 1, 0});
    Rigidbody* rb = body(c);
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->setVelocity({3, 5, 0});
    rb->setAngularVelocity({0, 4, 0});
    SceneObject* post = box("Post", {2, 1, 0.4f}, {0.5f, 3, 0.5f});
    step(60);
    EXPECT_EQ(c->position().y, 1.0f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_NEAR(Quat::angle(c->rotation(), Quat::identity()), 0, 1e-3f);
    EXPECT_LT(c->position().x, post->position().x);  // stopped by the post, not through it

    // Unfrozen, gravity takes over again.
    rb->constraints = RigidbodyConstraints::None;
    step(10);
    EXPECT_LT(c->position().y, 0.9f);
}

TEST_F(RigidbodyTest, ForcesAndHandMovesAndSwitchingOff) {
    SceneObject* o = sphere("Puck", {0, 0, 0}, 0.5f);
    Rigidbody* rb = body(o);
    rb->useGravity = false;
    rb->mass = 2;
    rb->addForce({0, 0, 4}, ForceMode::Impulse);  // before the body exists: 2 units/s
    step();
    EXPECT_NEAR(rb->velocity().z, 2, 1e-4f);
    rb->addForce({0, 0, 100});  // one step of 100 N on 2 kg: +1 unit/s
    step();
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);
    o->setPosition({5, 0, 0});  // teleport by hand, keeping the velocity
    step();
    EXPECT_NEAR(o->position().x, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);

    // Switched off, the body stops simulating and keeps its velocity for later.
    rb->setEnabled(false);
    Vec3 held = o->position();
    step(5);
    EXPECT_EQ(o->position(), held);
    EXPECT_NEAR(rb->velocity().z, 3, 1e-3f);
    rb->setEnabled(true);
    step();
    EXPECT_GT(o->position().z, held.z);
}

}  // namespace
