#pragma once
// The Bullet side of the physics world (used only by engine/physics sources). Every lone
// collider (on an object without a dynamic rigidbody) is a kinematic Bullet body placed from its
// object's transform; every dynamic rigidbody is a Bullet body whose compound shape holds the
// solid colliders of its object. Trigger colliders never respond to contacts; their overlaps are
// read from Bullet's contact manifolds after each step.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsProxy;

class BulletScene {
  public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g) { gravity_ = g; }

    // Brings Bullet in line with the components: which collider belongs to which body (when
    // `restructure`, or when a trigger or kinematic flag changed), shapes, settings and poses.
    void sync(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies,
              bool restructure);
    void updateAabbs();
    // Simulates one step and writes the dynamic bodies' poses to their objects.
    void step(float dt, const std::vector<Rigidbody*>& bodies);
    // Pairs of colliders on different objects, at least one a trigger, that overlap now.
    void collectTriggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const;

    // Drop the Bullet objects of a component leaving the world.
    void removeCollider(Collider& c);
    void removeRigidbody(Rigidbody& rb);

    // Calls `visit` for every collider the ray meets within maxDistance (unordered).
    using RayVisitor = std::function<void(Collider&, float distance, Vec3 normal)>;
    void raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers,
                 const RayVisitor& visit) const;

    // A simulated body's velocities.
    static Vec3 linearVelocity(const PhysicsProxy& p);
    static Vec3 angularVelocity(const PhysicsProxy& p);
    static void setVelocities(PhysicsProxy& p, Vec3 linear, Vec3 angular);

    std::size_t proxyCount() const { return proxies_.size(); }

  private:
    bool flagsChanged(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies) const;
    void assignOwners(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies);
    void syncLone(Collider& c);
    void restStillColliders();
    void syncBody(Rigidbody& rb);
    void createLone(Collider& c);
    void createBody(Rigidbody& rb, std::vector<Collider*> children);
    void rebuildBody(Rigidbody& rb);
    void applySettings(Rigidbody& rb);
    void writeBack(Rigidbody& rb);
    void destroyProxy(PhysicsProxy* p);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<PhysicsProxy>> proxies_;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace engine
