#pragma once
// A run with a tween system and one object under a moved, turned parent, so world and local
// values differ. Steps use exact binary fractions of a second.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

inline void expectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TweenFixture : ::testing::Test {
    engine::Runtime rt;
    engine::TweenSystem& tweens = engine::TweenSystem::of(rt);
    engine::SceneObject* parent = rt.activeScene().createObject("Parent");
    engine::SceneObject* obj = rt.activeScene().createObject("Obj", parent);

    TweenFixture() {
        parent->setPosition({10, 0, 0});
        parent->setRotation(engine::Quat::euler(0, 90, 0));
    }
    static constexpr float kStep = 0.125f;
    void run(float seconds, float step = kStep) {
        for (float t = 0; t < seconds - 1e-6f; t += step) tweens.advance(step, step);
    }
};

}  // namespace tweentest
