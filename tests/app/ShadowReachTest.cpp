#include "app/desktop/render/ShadowReach.h"

#include <gtest/gtest.h>

using app::Mat4;
using app::PixelRect;
using app::ShadowReach;
using app::WorldBox;
using engine::Vec3;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Looking down at 45 degrees onto a 20 x 40 ground whose top is at y = 0.
struct View {
    Mat4 vp = Mat4::perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 300) *
              Mat4::view({0, 20, -10}, engine::Quat::euler(45, 0, 0));
    WorldBox ground{{0, -0.5f, 10}, {{10, 0, 0}, {0, 0.5f, 0}, {0, 0, 20}}};

    bool reached(const ShadowReach& r, Vec3 p) const {
        Vec3 c = vp.point(p);
        float w = vp.at(3, 0) * p.x + vp.at(3, 1) * p.y + vp.at(3, 2) * p.z + vp.at(3, 3);
        float x = (c.x / w * 0.5f + 0.5f) * kWidth, y = (c.y / w * 0.5f + 0.5f) * kHeight;
        for (const PixelRect& q : r.reached())
            if (x >= q.x && x < q.x + q.width && y >= q.y && y < q.y + q.height) return true;
        return false;
    }
};

}  // namespace

// A cube above the ground: the spot its shadow falls on is reached, for a light from overhead and
// a slanting one; ground well aside of it and far beyond it is not.
TEST(ShadowReach, ReachesWhereTheShadowFallsAndNoFurther) {
    View v;
    struct Case {
        Vec3 light, shadow;
    };
    const Case cases[] = {{{0, -1, 0}, {3, 0, 10}}, {{1, -1, 0}, {4, 0, 10}}};
    for (const Case& c : cases) {
        ShadowReach r;
        r.begin(v.vp, c.light, v.ground, 0.1f, kWidth, kHeight);
        r.addCaster({{3, 1, 10}, {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}}});
        r.finish();
        EXPECT_TRUE(v.reached(r, c.shadow)) << c.light.x;
        EXPECT_FALSE(v.reached(r, {-6, 0, 10})) << c.light.x;
        EXPECT_FALSE(v.reached(r, {3, 0, 25})) << c.light.x;
    }
}

// A long rail along the ground's edge reaches only the strip beside it, not the ground between.
TEST(ShadowReach, ALongCasterReachesAStripAlongIt) {
    View v;
    ShadowReach r;
    r.begin(v.vp, {0, -1, 0}, v.ground, 0.1f, kWidth, kHeight);
    r.addCaster({{4, 0.2f, 10}, {{0.15f, 0, 0}, {0, 0.2f, 0}, {0, 0, 20}}});
    r.finish();
    for (float z : {2.0f, 10.0f, 25.0f}) {
        EXPECT_TRUE(v.reached(r, {4, 0, z})) << z;
        EXPECT_FALSE(v.reached(r, {-3, 0, z})) << z;
    }
}

// The ground casting on itself darkens only faces turned from the light; seen from above those
// are all culled. A light along the ground casts shadows too long to bound: all is reached.
TEST(ShadowReach, SelfShadowAndGrazingLight) {
    View v;
    ShadowReach r;
    r.begin(v.vp, {0, -1, 0.2f}, v.ground, 0.1f, kWidth, kHeight);
    r.addSelf({0, 20, -10});
    r.finish();
    EXPECT_TRUE(r.reached().empty());
    r.begin(v.vp, {1, -0.01f, 0}, v.ground, 0.1f, kWidth, kHeight);
    r.finish();
    ASSERT_EQ(r.reached().size(), 1u);
    EXPECT_EQ(r.reached()[0].width * r.reached()[0].height, kWidth * kHeight);
}
