#pragma once
// The physics of a run, on Bullet: colliders, rigid bodies, trigger contacts and ray casts.
// Install it once per run, before scenes are built:
//     runtime.emplaceService<PhysicsWorld>(runtime);
//
// Each fixed physics step (physicsStep) it
//   1. syncs transform-driven colliders (objects without a rigidbody, or with a kinematic one)
//      and the settings of every rigidbody to Bullet,
//   2. simulates 0.02 s; dynamic bodies then write their poses to their objects,
//   3. reports trigger contacts: every pair of overlapping colliders on different objects of
//      which at least one is a trigger gets onTriggerBegin on the first step it overlaps,
//      onTriggerContinue once on each later step while it still overlaps, and onTriggerEnd on the
//      first step it no longer does. Each goes to every running component of both objects,
//      with the collider on the other object as the argument. No rigidbody is needed on either
//      side. Callbacks may destroy, deactivate or switch off anything; a component that is gone
//      or no longer running gets nothing more. (What leaving the world sends: see Collider.h.)
//
// Queries see the colliders as they were synced last: at the last physics step, or at the first
// query of a frame, or after a collider or rigidbody joined. Call syncTransforms() after moving
// things within a frame when a query must see the new places. Switched-off colliders are not in
// the world at all, so rays pass through them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Service.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

class BulletScene;
class Collider;
class Component;
class Rigidbody;
class Runtime;
class SceneObject;

class PhysicsWorld : public Service {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the run `c` lives in; logs an error naming `c` when none is installed.
    static PhysicsWorld* of(const Component& c);

    void physicsStep() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);  // default (0, -9.81, 0)

    // The nearest hit along the ray within maxDistance (direction need not be unit length).
    // A ray that starts inside a collider does not hit that collider.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide) {
        return raycast(ray.origin, ray.direction, maxDistance, hit, triggers);
    }
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance,
                                       QueryTriggers triggers = QueryTriggers::Collide) {
        return raycastAll(ray.origin, ray.direction, maxDistance, triggers);
    }
    // Brings queries up to date with transforms moved since the last sync.
    void syncTransforms();

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t rigidbodyCount() const { return bodies_.size(); }
    std::size_t triggerContactCount() const { return tracker_.size(); }
    bool inTriggerContact(const Collider& a, const Collider& b) const { return tracker_.contains(a, b); }

    // Called by colliders and rigidbodies as they switch on and off. `notify` false (a component
    // being freed) leaves the world without sending onTriggerEnd.
    void add(Collider& c);
    void remove(Collider& c, bool notify = true);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);

  private:
    void sync();
    void prepareQuery();
    void deliver(const std::vector<TriggerEvent>& events);
    void endContactsOf(Collider& c);
    void notify(SceneObject& target, Collider& other, TriggerPhase phase);

    Runtime& runtime_;
    std::unique_ptr<BulletScene> scene_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    TriggerTracker tracker_;
    std::vector<std::pair<Collider*, Collider*>> overlaps_;
    std::uint64_t nextSerial_ = 1;
    bool restructure_ = true;
    std::int64_t syncedFrame_ = -1;
};

}  // namespace engine
