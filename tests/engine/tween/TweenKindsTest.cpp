// Each kind of tween lands on its end value at its duration (punch and shake where they started).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/TweenShapes.h"

using namespace engine;
using tweentest::expectNear;

namespace {

struct Probe : Component {
    float f = 0;
    Vec2 v2;
    Color c = Color::black();
};

// One row of the table below: make starts a tween on the object, and read reduces the property it
// drives to a Vec3, so that positions, scales and rotations share one comparison with end.
struct KindCase {
    std::string name;
    std::function<Tween(TweenSystem&, SceneObject&)> make;
    std::function<Vec3(SceneObject&)> read;
    Vec3 end;
};

// Rotations are compared by where they turn the forward vector. This avoids the two signs a
// quaternion can have for one rotation, but a roll around the forward axis goes unnoticed.
Vec3 facing(Quat q) { return q * Vec3::forward(); }

struct TweenKindsTest : tweentest::TweenFixture {};

TEST_F(TweenKindsTest, TransformKindsReachTheirEndAtTheirDuration) {
    // Every duration is 1 second, which the loop below relies on. The move along world Y ends at
    // {10, 5, 0} because the object starts at its parent's position, {10, 0, 0}.
    const std::vector<KindCase> cases = {
        {"move world", [](TweenSystem& t, SceneObject& o) { return t.move(o, {1, 2, 3}, 1); },
         [](SceneObject& o) { return o.position(); }, {1, 2, 3}},
        {"move local", [](TweenSystem& t, SceneObject& o) { return t.move(o, {1, 2, 3}, 1, Space::Local); },
         [](SceneObject& o) { return o.localPosition(); }, {1, 2, 3}},
        {"move one world axis", [](TweenSystem& t, SceneObject& o) { return t.moveAxis(o, Axis::Y, 5, 1); },
         [](SceneObject& o) { return o.position(); }, {10, 5, 0}},
        {"move one local axis",
         [](TweenSystem& t, SceneObject& o) { return t.moveAxis(o, Axis::X, -2, 1, Space::Local); },
         [](SceneObject& o) { return o.localPosition(); }, {-2, 0, 0}},
        {"scale", [](TweenSystem& t, SceneObject& o) { return t.scale(o, {2, 3, 4}, 1); },
         [](SceneObject& o) { return o.localScale(); }, {2, 3, 4}},
        {"scale one axis", [](TweenSystem& t, SceneObject& o) { return t.scaleAxis(o, Axis::Z, 7, 1); },
         [](SceneObject& o) { return o.localScale(); }, {1, 1, 7}},
        {"rotate local",
         [](TweenSystem& t, SceneObject& o) { return t.rotate(o, {0, 90, 0}, 1, Space::Local); },
         [](SceneObject& o) { return facing(o.localRotation()); }, {1, 0, 0}},
        {"rotate world", [](TweenSystem& t, SceneObject& o) { return t.rotate(o, {0, 180, 0}, 1); },
         [](SceneObject& o) { return facing(o.rotation()); }, {0, 0, -1}},
        {"jump", [](TweenSystem& t, SceneObject& o) { return t.jump(o, {4, 0, 8}, 2, 3, 1); },
         [](SceneObject& o) { return o.position(); }, {4, 0, 8}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its end value behind, so each case begins again from the same
        // local pose.
        obj->setLocalPosition({});
        obj->setLocalRotation({});
        obj->setLocalScale(Vec3::one());
        int completed = 0;
        Tween t = c.make(tweens, *obj).onComplete([&] { ++completed; });
        // Seven of the eight steps: the tween must still be running and short of its end, so that
        // landing early fails as well as landing late.
        run(1 - kStep);
        EXPECT_TRUE(t.isActive());
        EXPECT_GT(Vec3::distance(c.read(*obj), c.end), 1e-3f);
        run(kStep);
        expectNear(c.read(*obj), c.end);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenKindsTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
    obj->setPosition({0, 0, 0});
    tweens.moveAxis(*obj, Axis::X, -6.15f, 0.5f);
    tweens.moveAxis(*obj, Axis::Y, 0.5f, 0.5f);
    run(0.25f);
    // A tween that wrote back the whole position would undo this change to z. The parent's turn
    // makes world x the object's local z, so the world axes are not simply local ones here.
    obj->setPosition(obj->position() + Vec3{0, 0, 3});  // someone else moves z meanwhile
    run(0.25f);
    expectNear(obj->position(), {-6.15f, 0.5f, 3});
}

TEST_F(TweenKindsTest, RotationTheShortWayOrBeyondAFullTurn) {
    obj->setLocalRotation({});
    Tween shortest = tweens.rotate(*obj, {0, 360, 0}, 1, Space::Local).setEase(Ease::Linear);
    run(0.5f);
    expectNear(facing(obj->localRotation()), {0, 0, 1});  // 360 is where it already is
    // Half a second of this tween is left, and it would go on writing the rotation that the next
    // tween drives.
    shortest.kill();
    obj->setLocalRotation({});
    // Beyond360 keeps the full turn: with linear easing a quarter of the time gives 90 degrees,
    // facing {1, 0, 0}, and half gives 180, facing {0, 0, -1}.
    tweens.rotate(*obj, {0, 360, 0}, 1, Space::Local, RotateMode::Beyond360).setEase(Ease::Linear);
    run(0.25f);
    expectNear(facing(obj->localRotation()), {1, 0, 0});
    run(0.25f);
    expectNear(facing(obj->localRotation()), {0, 0, -1});
    run(0.5f);
    expectNear(facing(obj->localRotation()), {0, 0, 1});
}

TEST_F(TweenKindsTest, JumpHopsAboveTheStraightWay) {
    obj->setPosition({0, 0, 0});
    // Two hops in one second take half a second each, so the first peaks at 0.25 seconds, with x
    // at 4 * 0.25 = 1 and y at the full height of 2.
    tweens.jump(*obj, {4, 0, 0}, 2, 2, 1).setEase(Ease::Linear);
    run(0.25f);  // top of the first of two hops
    expectNear(obj->position(), {1, 2, 0});
    run(0.25f);  // landing between the hops
    expectNear(obj->position(), {2, 0, 0});
}

TEST_F(TweenKindsTest, ValueTweensWriteThroughTheirSetter) {
    auto* probe = obj->addComponent<Probe>();
    std::vector<float> seen;
    tweens.floatTween(-0.5f, -1, 1, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
    tweens.to<float>(*probe, [probe] { return probe->f; }, [probe](float v) { probe->f = v; }, 70, 1);
    tweens.to<Vec2>(*probe, [probe] { return probe->v2; }, [probe](Vec2 v) { probe->v2 = v; }, {0, -1}, 1);
    tweens.to<Color>(*probe, [probe] { return probe->c; }, [probe](Color c) { probe->c = c; },
                     {1, 0.5f, 0.25f, 0}, 1);
    run(1);
    // One call per step, 1 / 0.125 = 8, so the setter is not called with the start value. The
    // first value is already one step along: -0.5 - 0.5 * 0.125 = -0.5625.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_FLOAT_EQ(seen.front(), -0.5625f);
    EXPECT_EQ(seen.back(), -1);
    EXPECT_EQ(probe->f, 70);
    EXPECT_EQ(probe->v2, (Vec2{0, -1}));
    EXPECT_EQ(probe->c, (Color{1, 0.5f, 0.25f, 0}));
}

TEST_F(TweenKindsTest, PunchAndShakeEndExactlyWhereTheyStarted) {
    using Make = std::function<Tween(TweenSystem&, SceneObject&)>;
    const std::vector<std::pair<std::string, Make>> cases = {
        {"punch position", [](TweenSystem& t, SceneObject& o) { return t.punchPosition(o, {1, 0, 0}, 1, 3, 1); }},
        {"punch scale", [](TweenSystem& t, SceneObject& o) { return t.punchScale(o, {0.25f, 0.25f, 0.25f}, 1, 1, 1); }},
        {"punch rotation", [](TweenSystem& t, SceneObject& o) { return t.punchRotation(o, {0, 30, 0}, 1, 6, 0.5f); }},
        {"shake position", [](TweenSystem& t, SceneObject& o) { return t.shakePosition(o, 1, {1, 1, 1}); }},
        {"shake rotation", [](TweenSystem& t, SceneObject& o) { return t.shakeRotation(o, 1, {10, 10, 10}, 10, 90); }},
        {"shake scale", [](TweenSystem& t, SceneObject& o) { return t.shakeScale(o, 1, {0.5f, 0.5f, 0.5f}, 4); }},
    };
    // The starting pose is neither zero nor identity, so a tween that ended on such a neutral
    // value would be caught.
    const Vec3 pos{1, 2, 3}, scale{2, 2, 2};
    const Quat rot = Quat::euler(10, 20, 30);
    for (auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        obj->setLocalPosition(pos);
        obj->setLocalScale(scale);
        obj->setLocalRotation(rot);
        Tween t = make(tweens, *obj);
        float moved = 0;
        for (int i = 0; i < 100; ++i) {
            tweens.advance(0.01f, 0.01f);
            // Takes the largest departure in position, scale or angle, so one check serves every
            // kind and proves that the tween did move something.
            moved = std::max({moved, Vec3::distance(obj->localPosition(), pos),
                              Vec3::distance(obj->localScale(), scale), Quat::angle(obj->localRotation(), rot)});
        }
        // A hundred additions of 0.01f need not reach exactly 1 in floating point, so one more
        // step makes sure the end is passed.
        tweens.advance(0.01f, 0.01f);
        EXPECT_FALSE(t.isActive());
        EXPECT_GT(moved, 0.05f);
        EXPECT_EQ(obj->localPosition(), pos);
        EXPECT_EQ(obj->localScale(), scale);
        EXPECT_LT(Quat::angle(obj->localRotation(), rot), 1e-3f);
    }
}

TEST(TweenShapeTest, PunchSwingsOutFullyAndBackByTheElasticity) {
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(elasticity);
        // Both extremes start at 0, the resting value, so with elasticity 0 the low one must stay
        // there: no swing back at all. With 0.5 it must reach -0.375.
        float low = 0, high = 0;
        for (int i = 0; i <= 1000; ++i) {
            float f = tweenshape::punch(static_cast<float>(i) / 1000, 2, elasticity);
            low = std::min(low, f);
            high = std::max(high, f);
        }
        EXPECT_NEAR(high, 1, 1e-3f);                 // the first swing reaches the whole punch
        EXPECT_NEAR(low, -0.75f * elasticity, 1e-3f);  // the first swing back, already decaying
        EXPECT_EQ(tweenshape::punch(1, 2, elasticity), 0);
    }
}

TEST_F(TweenKindsTest, ShakeKeepsToItsStrengthAndRepeatsWithTheSeed) {
    auto trace = [](std::uint32_t seed) {
        // A new run for each trace makes the random sequence depend on the seed alone and not on
        // earlier traces.
        Runtime run({seed});
        SceneObject* o = run.activeScene().createObject("S");
        TweenSystem::of(run).shakePosition(*o, 1, {2, 1, 0}, 10, 90, false);
        std::vector<Vec3> out;
        // Forty steps of 0.025 seconds span the whole one-second shake.
        for (int i = 0; i < 40; ++i) {
            TweenSystem::of(run).advance(0.025f, 0.025f);
            out.push_back(o->localPosition());
        }
        return out;
    };
    auto a = trace(7), b = trace(7), c = trace(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float reach = 0;
    for (Vec3 p : a) {
        // The strength {2, 1, 0} limits each axis separately, with a little slack for rounding; an
        // axis of strength 0 must not move at all.
        EXPECT_LE(std::fabs(p.x), 2 + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 1 + 1e-4f);
        EXPECT_EQ(p.z, 0);
        reach = std::max(reach, p.length());
    }
    // Without this lower bound, a shake that hardly moved would pass the limits above.
    EXPECT_GT(reach, 0.5f);
}

}  // namespace
