/*
 * Casts rays into the physics world and checks which collider is hit, where, and with what normal.
 * Expected distances are worked out by hand from simple placements, mostly along +z from the
 * origin. The tests also cover which colliders take part, as switched-off ones and ignored
 * triggers let the ray pass, and how queries learn of objects that have moved.
 */
#include "PhysicsFixture.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Screen.h"

using namespace engine;
using physicstest::expectNear;
using physicstest::PhysicsFixture;

namespace {

struct RaycastTest : PhysicsFixture {};

TEST_F(RaycastTest, RayThroughTheScreenHitsTheNearestBox) {
    rt.emplaceService<Screen>(1080, 1920);
    SceneObject* camObj = scene().createObject("Camera");
    camObj->setTag(std::string(engine::Camera::kMainTag));
    camObj->setPosition({0, 5, -10});
    // The direction is Far minus camera, (2, 0, 10) - (0, 5, -10), so the camera looks straight at
    // Far.
    camObj->setRotation(Quat::lookRotation(Vec3{2, -5, 20}));
    camObj->addComponent<Camera>();
    SceneObject* far = box("Far", {2, 0, 10}, {2, 2, 2});
    // Exactly half way: the mean of (0, 5, -10) and (2, 0, 10) is (1, 2.5, 0).
    SceneObject* near = box("Near", {1, 2.5f, 0}, {1, 1, 1});  // on the line from the camera to Far
    Camera* cam = Camera::main(scene());
    ASSERT_NE(cam, nullptr);

    Vec3 screen = cam->worldToScreenPoint(far->position());
    Ray ray = cam->screenPointToRay(screen);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast(ray, 300, hit));
    EXPECT_EQ(hit.object, near);
    EXPECT_EQ(hit.collider, near->getComponent<Collider>());
    expectNear(hit.point, ray.getPoint(hit.distance));
    // The hit lies on Near's surface, facing the camera.
    Vec3 local = hit.point - near->position();
    // On the surface of an unrotated unit cube the largest offset from the centre along an axis is
    // the half size, 0.5.
    EXPECT_NEAR(std::max({std::fabs(local.x), std::fabs(local.y), std::fabs(local.z)}), 0.5f, 1e-3f);
    EXPECT_LT(Vec3::dot(hit.normal, ray.direction), 0);

    // Switched off, Near lets the ray through to Far; switched on again, it blocks again.
    near->getComponent<Collider>()->setEnabled(false);
    // There is no frame or sync between the switch and this query, so enabling and disabling must
    // take effect at once.
    ASSERT_TRUE(world.raycast(ray, 300, hit));
    EXPECT_EQ(hit.object, far);
    near->getComponent<Collider>()->setEnabled(true);
    ASSERT_TRUE(world.raycast(ray, 300, hit));
    EXPECT_EQ(hit.object, near);
    // Deactivating the object takes its collider out as well.
    near->setActive(false);
    ASSERT_TRUE(world.raycast(ray, 300, hit));
    EXPECT_EQ(hit.object, far);
}

TEST_F(RaycastTest, ShapesAreHitExactly) {
    // Each case: a shape somewhere, a ray from the origin, the expected distance and normal.
    struct Case {
        const char* name;
        // Returns the object to destroy after the case, which is the parent when the shape is a
        // child.
        std::function<SceneObject*()> make;
        Vec3 direction;
        float maxDistance;
        bool hits;
        // Distance and normal are compared only for cases that expect a hit; the others leave them
        // at zero.
        float distance;
        Vec3 normal;
    };
    const float s2 = std::sqrt(2.0f);
    std::vector<Case> cases = {
        {"box face",
         [&] {
             // A unit box centred at z 5 has its near face at 5 - 0.5 = 4.5.
             return box("B", {0, 0, 5});
         },
         {0, 0, 1},
         100,
         true,
         4.5f,
         {0, 0, -1}},
        {"box from above",
         [&] {
             return box("B", {0, -5, 0});
         },
         {0, -1, 0},
         100,
         true,
         4.5f,
         {0, 1, 0}},
        {"box beyond reach",
         [&] {
             // The face at 4.5 is just past the limit of 4.4.
             return box("B", {0, 0, 5});
         },
         {0, 0, 1},
         4.4f,
         false,
         0,
         {}},
        {"box missed",
         [&] {
             // The box spans x from 0.1 to 1.1, so a ray along x = 0 passes beside it.
             return box("B", {0.6f, 0, 5});
         },
         {0, 0, 1},
         100,
         false,
         0,
         {}},
        {"ray starts inside",
         [&] {
             // The box spans z from -0.3 to 0.7 and so contains the origin; a ray that starts
             // inside a box does not hit it.
             return box("B", {0, 0, 0.2f});
         },
         {0, 0, 1},
         100,
         false,
         0,
         {}},
        {"box turned 45 degrees",
         [&] {
             // The nearest edge is at x 0.1, z 5 - s2 / 2. Moving 0.1 aside along a 45 degree face
             // adds 0.1 of depth, hence 5.1 - s2 / 2, about 4.393. The offset also keeps the ray
             // off the edge, where the normal would be ambiguous.
             SceneObject* b = box("B", {0.1f, 0, 5});
             b->setEulerAngles({0, 45, 0});
             return b;
         },
         {0, 0, 1},
         100,
         true,
         5.1f - s2 / 2,
         {-1 / s2, 0, -1 / s2}},
        {"box scaled by its parent",
         [&] {
             SceneObject* parent = scene().createObject("P");
             parent->setLocalScale({1, 1, 4});
             SceneObject* b = box("B", {});
             // The box keeps its local scale of 1 and takes on the parent's factor 4 in z. It then
             // spans z 4 to 8, which puts the hit at 4.
             b->setParent(parent, false);
             b->setLocalPosition({0, 0, 1.5f});  // at z 6, 4 units deep
             return parent;
         },
         {0, 0, 1},
         100,
         true,
         4,
         {0, 0, -1}},
        {"box center offset",
         [&] {
             SceneObject* b = box("B", {0, 0, 5});
             // The offset moves the shape but not the object: centre at 5 + 2 = 7, near face at
             // 6.5.
             b->getComponent<BoxCollider>()->center = {0, 0, 2};
             return b;
         },
         {0, 0, 1},
         100,
         true,
         6.5f,
         {0, 0, -1}},
        {"sphere",
         [&] {
             return sphere("S", {0, 0, 5}, 1);
         },
         {0, 0, 1},
         100,
         true,
         4,
         {0, 0, -1}},
        {"sphere off axis",
         [&] {
             // The ray passes 0.6 below the centre, so half its chord is sqrt(1 - 0.36) = 0.8 and
             // it enters at 5 - 0.8 = 4.2. The normal is the entry point minus the centre, (0,
             // -0.6, -0.8), already of unit length.
             return sphere("S", {0, 0.6f, 5}, 1);
         },
         {0, 0, 1},
         100,
         true,
         4.2f,
         {0, -0.6f, -0.8f}},
        {"sphere scaled by its largest axis",
         [&] {
             // A sphere stays round under uneven scale: the radius becomes 0.5 * 3 = 1.5 even
             // along z, where the scale is 1, so the hit is at 3.5.
             SceneObject* s = sphere("S", {0, 0, 5}, 0.5f);
             s->setLocalScale({1, 3, 1});
             return s;
         },
         {0, 0, 1},
         100,
         true,
         3.5f,
         {0, 0, -1}},
        {"non-unit direction",
         [&] {
             // Distances stay in world units whatever the length of the direction: 4.5, not 4.5 /
             // 7.
             return box("B", {0, 0, 5});
         },
         {0, 0, 7},
         100,
         true,
         4.5f,
         {0, 0, -1}},
        {"zero direction",
         [&] {
             // A zero vector cannot be normalized; the query must report a miss.
             return box("B", {0, 0, 5});
         },
         {0, 0, 0},
         100,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* root = c.make();
        RaycastHit hit;
        bool got = world.raycast({0, 0, 0}, c.direction, c.maxDistance, hit);
        EXPECT_EQ(got, c.hits);
        if (got && c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            expectNear(hit.normal, c.normal, 1e-4f);
        }
        // No frame runs between cases, so a deferred destroy() would leave this shape in the way
        // of the next ray.
        root->destroyImmediate();
    }
}

TEST_F(RaycastTest, TriggersAreHitUnlessIgnoredAndRaycastAllSortsByDistance) {
    SceneObject* zone = box("Zone", {0, 0, 3}, Vec3::one(), true);
    SceneObject* wall = box("Wall", {0, 0, 6});
    SceneObject* ball = sphere("Ball", {0, 0, 9}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object, zone);
    ASSERT_TRUE(world.raycast({}, {0, 0, 1}, 100, hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.object, wall);

    auto all = world.raycastAll({}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, zone);
    EXPECT_EQ(all[1].object, wall);
    EXPECT_EQ(all[2].object, ball);
    // The ball's near side is at 9 - 0.5 = 8.5.
    EXPECT_NEAR(all[2].distance, 8.5f, 1e-4f);
    EXPECT_EQ(world.raycastAll({}, {0, 0, 1}, 100, QueryTriggers::Ignore).size(), 2u);
}

TEST_F(RaycastTest, QueriesFollowMovesAtFramesOrOnRequest) {
    SceneObject* b = box("B", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({}, {0, 0, 1}, 100, hit));
    b->setPosition({0, 0, 8});
    // Hands the move to the world without waiting for a frame; the near face is then at 8 - 0.5 =
    // 7.5.
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    b->setPosition({0, 0, 3});
    rt.frame(0.001f);  // a new frame, even without a physics step
    ASSERT_TRUE(world.raycast({}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

}  // namespace
