#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/render/ShadowCells.h"

using namespace app;
using engine::Vec3;

namespace {

// A road 9 wide and 40 long lying on y = 0, lit from above, ahead and to the left.
const Mat4 kRoad = Mat4::trs({0, -0.25f, 20}, {}, {9, 0.5f, 40});
const Vec3 kLight = Vec3{-0.4f, -1, 0.6f}.normalized();
const Vec3 kEye{0, 10, -10};
constexpr float kBlur = 0.2f;

// How many rectangles hold the point of the floor's square (each owns its low edges: where two
// meet, a pixel goes to one).
int holders(const ShadowCells& cells, float x, float z, bool* reached = nullptr) {
    int n = 0;
    for (const ShadowCells::Rect& r : cells.rects())
        if (x >= r.x0 && x < r.x1 && z >= r.z0 && z < r.z1) {
            ++n;
            if (reached) *reached = r.reached;
        }
    return n;
}

// Whether the ray from `p` towards the light meets the box (slabs along its three axes).
bool shadowedBy(Vec3 p, Vec3 light, const WorldBox& box) {
    float t0 = 0, t1 = 1e9f;
    for (const Vec3& h : box.half) {
        float len2 = h.sqrLength();
        float along = Vec3::dot(p - box.centre, h) / len2, speed = -Vec3::dot(light, h) / len2;
        if (std::fabs(speed) < 1e-9f) {
            if (std::fabs(along) > 1) return false;
            continue;
        }
        float a = (-1 - along) / speed, b = (1 - along) / speed;
        t0 = std::max(t0, std::min(a, b)), t1 = std::min(t1, std::max(a, b));
    }
    return t0 <= t1;
}

std::vector<WorldBox> someCasters() {
    return {WorldBox::of(Mat4::trs({1, 1, 8}, {}, {1, 2, 1})),  // a post
            WorldBox::of(Mat4::trs({-2, 2.5f, 15}, engine::Quat::euler(0, 30, 0), {3, 0.3f, 0.3f})),  // a bar
            WorldBox::around({3, 0.5f, 30}, 0.6f),                               // a jelly, deformed
            WorldBox::of(Mat4::trs({-4.65f, 0.2f, 20}, {}, {0.3f, 0.4f, 40}))};  // a rail, all along
}

TEST(ShadowCellsTest, TheRectanglesCoverTheFloorOnceAndHoldEveryShadowedPoint) {
    const auto casters = someCasters();
    ShadowCells cells;
    ASSERT_TRUE(cells.split(kRoad, kLight, kBlur, kEye, casters, casters.size()));
    int reachedSamples = 0, samples = 0;
    for (int i = 0; i <= 64; ++i)
        for (int k = 0; k <= 256; ++k) {
            float x = static_cast<float>(i) / 64 - 0.5f, z = static_cast<float>(k) / 256 - 0.5f;
            bool reached = false;
            ASSERT_EQ(holders(cells, x, z, &reached), 1) << "at " << x << ", " << z;
            ++samples, reachedSamples += reached ? 1 : 0;
            // Any point of the floor's column here (top, sides, at any height) that a caster
            // shadows lies in a reached rectangle.
            for (float y : {0.5f, 0.0f, -0.5f}) {
                Vec3 p = kRoad.point({x, y, z});
                for (const WorldBox& c : casters)
                    ASSERT_FALSE(!reached && shadowedBy(p, kLight, c))
                        << "shadowed at " << x << ", " << y << ", " << z;
            }
        }
    EXPECT_LT(reachedSamples, samples * 6 / 10) << "most of the road is out of every shadow";
    EXPECT_LE(cells.rects().size(), ShadowCells::kMostRects + 4);
}

TEST(ShadowCellsTest, SidesTurnedAwayFromTheLightAreAlwaysReached) {
    ShadowCells cells;
    ASSERT_TRUE(cells.split(kRoad, kLight, kBlur, kEye, {}, 0));
    // The light goes left and ahead: the left and far sides are in the floor's own shadow.
    const struct {
        float x, z;
        bool reached;
    } points[] = {{-0.5f, 0, true}, {0.5f, 0, false}, {0, 0.5f, true}, {0, -0.5f, false}, {0, 0, false}};
    for (const auto& p : points) {
        bool reached = false;
        EXPECT_EQ(holders(cells, p.x, p.z, &reached), 1) << p.x << ", " << p.z;
        EXPECT_EQ(reached, p.reached) << p.x << ", " << p.z;
    }
}

TEST(ShadowCellsTest, RefusesWhatItCannotSplitSafely) {
    const struct {
        const char* why;
        Mat4 model;
        Vec3 light, eye;
    } cases[] = {
        {"lit from below", kRoad, Vec3{0, 1, 0.2f}, kEye},
        {"grazing light", kRoad, Vec3{1, -0.05f, 0}, kEye},
        {"seen from below", kRoad, kLight, Vec3{0, -3, 10}},
        {"skewed axes",
         Mat4::trs({}, {}, {1, 1, 4}) * Mat4::trs({}, engine::Quat::euler(0, 30, 0), {9, 0.5f, 1}), kLight,
         kEye},
    };
    ShadowCells cells;
    for (const auto& c : cases) {
        EXPECT_FALSE(cells.split(c.model, c.light, kBlur, c.eye, someCasters(), 99)) << c.why;
        EXPECT_TRUE(cells.rects().empty()) << c.why;
    }
}

}  // namespace
