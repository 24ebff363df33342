/*
 * Checks a curve that is sampled by distance travelled rather than by raw parameter. Each test
 * writes control points straight into the path's public vector and then queries it, so the path
 * has to pick up such edits without being told. The queries come in local form, by distance, and
 * in world form, by percentage, which also applies the holder's position and rotation. Degenerate
 * input and the type registry entries are covered at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/path/Path.h"

using namespace engine;

namespace {

// Members initialize in declaration order: the runtime must exist before the holder, and the
// holder before the path. The path starts without control points.
struct PathTest : ::testing::Test {
    Runtime rt;
    SceneObject* holder = rt.activeScene().createObject("Track");
    Path* path = holder->addComponent<Path>();
};

TEST_F(PathTest, PassesThroughItsPointsFromFirstToLast) {
    path->controlPoints = {{0, 0, 0}, {2, 0, 3}, {-1, 1, 6}, {0, 0, 10}, {4, 0, 11}};
    for (Vec3 c : path->controlPoints) {
        float nearest = 1e9f;
        // The curve is a little over 16 units long, so 4000 parts put samples about 0.004 apart.
        // One then falls within about 0.002 of each control point, well inside the 0.01 limit.
        for (int i = 0; i <= 4000; ++i)
            nearest =
                std::min(nearest, Vec3::distance(path->localPointAtDistance(path->length() * i / 4000), c));
        EXPECT_LT(nearest, 0.01f);
    }
    EXPECT_EQ(path->pointAtPercentage(0), (Vec3{0, 0, 0}));
    EXPECT_LT(Vec3::distance(path->pointAtPercentage(1), {4, 0, 11}), 1e-4f);
}

TEST_F(PathTest, DistancesAreMeasuredAlongTheCurve) {
    // A bend where a plain parameter would bunch points up: equal steps along the path must give
    // equal chords.
    path->controlPoints = {{0, 0, 0}, {0, 0, 1}, {5, 0, 1.5f}, {5, 0, 8}};
    const float step = path->length() / 200;
    for (int i = 0; i < 200; ++i) {
        float chord =
            Vec3::distance(path->localPointAtDistance(step * i), path->localPointAtDistance(step * (i + 1)));
        // A chord is never longer than its arc, so in the bend it comes out slightly short; 3%
        // allows for that.
        EXPECT_NEAR(chord, step, step * 0.03f) << "at step " << i;
    }
    // The straight line between the ends, about 9.43, is a lower bound for any curve that bends.
    EXPECT_GT(path->length(), Vec3::distance({0, 0, 0}, {5, 0, 8}));
}

TEST_F(PathTest, StraightPathInTheWorldOfItsObject) {
    holder->setPosition({3, 0, 0});
    holder->setRotation(Quat::euler(0, 90, 0));  // local +z runs along world +x
    path->controlPoints = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    EXPECT_NEAR(path->length(), 20, 1e-3f);
    // A quarter of 20 is 5 units along local +z, which the rotation turns to world +x: 3 + 5 = 8.
    // The tangent has to be rotated as well, but not moved.
    Vec3 p = path->pointAtPercentage(0.25f), t = path->tangentAtPercentage(0.25f);
    EXPECT_NEAR(p.x, 8, 1e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_NEAR(t.x, 1, 1e-4f);
    // Changing the points rebuilds the table.
    path->controlPoints.push_back({0, 0, 30});
    EXPECT_NEAR(path->length(), 30, 1e-3f);
}

TEST_F(PathTest, DegenerateInputGivesFiniteAnswers) {
    EXPECT_EQ(path->length(), 0);
    EXPECT_EQ(path->pointAtPercentage(0.5f), Vec3{});
    path->controlPoints = {{1, 2, 3}};
    // With a single point there is no length to walk, so even a distance of 5 answers with that
    // point.
    EXPECT_EQ(path->localPointAtDistance(5), (Vec3{1, 2, 3}));
    path->controlPoints = {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}};  // repeated points
    EXPECT_NEAR(path->length(), 4, 1e-3f);
    // Distance 0 lies on a segment of zero length, where normalizing could divide by zero. Only
    // finite numbers are required here, not a certain direction.
    Vec3 t = path->localTangentAtDistance(0);
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.z));
    // NaN fails every ordering comparison and can slip through an ordinary clamp; the answer must
    // still be at the start of the path.
    EXPECT_NEAR(path->localPointAtDistance(NAN).z, 0, 1e-6f);
    path->closed = true;
    EXPECT_NEAR(path->length(), 8, 1e-3f);  // there and back
}

TEST_F(PathTest, FieldsAreRegistered) {
    // Registration comes first, since the lookups below read what it puts in the registry.
    registerEngineTypes();
    const TypeInfo* info = TypeRegistry::instance().find("Path");
    ASSERT_TRUE(info);
    const FieldInfo* points = info->field("controlPoints");
    ASSERT_TRUE(points);
    EXPECT_EQ(points->elementKind, FieldKind::Vec3);
    for (const char* f : {"closed", "markerNames", "markerPercentages"}) EXPECT_TRUE(info->field(f)) << f;
    const TypeInfo* follower = TypeRegistry::instance().find("PathFollower");
    ASSERT_TRUE(follower);
    for (const char* f : {"path", "followSpeed", "positionPercentage", "alignToPath"})
        EXPECT_TRUE(follower->field(f)) << f;
}

}  // namespace
