/*
 * Gives each test a fresh runtime, physics world and log capture, so no collider or contact
 * carries over from one test to the next. Tests place shapes with box() and sphere(), which return
 * the scene object so that bodies or listeners can be added to it, and then let time pass with
 * step().
 */
#pragma once
// A run with a physics world and helpers to place colliders and step exactly one physics step
// per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

inline void expectNear(engine::Vec3 a, engine::Vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct PhysicsFixture : ::testing::Test {
    engine::Runtime rt;
    // Needs rt to be constructed first, and must itself be in place before a collider is added: a
    // collider that finds no world logs that and stays out.
    engine::PhysicsWorld& world = rt.emplaceService<engine::PhysicsWorld>(rt);
    std::shared_ptr<engine::CaptureLogSink> logs = std::make_shared<engine::CaptureLogSink>();

    PhysicsFixture() { rt.log().addSink(logs); }

    engine::Scene& scene() { return rt.activeScene(); }

    engine::SceneObject* box(const std::string& name, engine::Vec3 pos,
                             engine::Vec3 size = engine::Vec3::one(), bool trigger = false) {
        engine::SceneObject* o = scene().createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<engine::BoxCollider>();
        // The size is written after the component was added, so the world has to honour field
        // values that change after a collider has joined.
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }

    engine::SceneObject* sphere(const std::string& name, engine::Vec3 pos, float radius,
                                bool trigger = false) {
        engine::SceneObject* o = scene().createObject(name);
        o->setPosition(pos);
        auto* c = o->addComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return o;
    }

    // One frame that runs exactly one physics step.
    void step(int n = 1) {
        // A frame as long as the fixed time step makes simulated time easy to count: 50 steps are
        // one second.
        for (int i = 0; i < n; ++i) rt.frame(engine::Time::kFixedDeltaTime);
    }
};

}  // namespace physicstest
