/*
 * Mirrors colliders and rigidbodies into a Bullet world and carries simulated poses back. A sync
 * first settles which collider belongs to which body, then updates or rebuilds the Bullet side; a
 * step applies pending forces, simulates and writes poses to the objects. Each Bullet body is tied
 * to a proxy, which components reach through their physics slot and Bullet queries reach through
 * the user pointer, so body and proxy are created and destroyed together. Overlaps come from
 * Bullet's contact manifolds, while ray casts use Bullet only to find candidates and then test the
 * shapes cached in the slots.
 */
#include "engine/physics/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Collision groups: transform-driven solids never need testing against each other.
constexpr int kGroupDynamic = 1;
constexpr int kGroupSolid = 2;
constexpr int kGroupTrigger = 4;
constexpr int kMaskAll = kGroupDynamic | kGroupSolid | kGroupTrigger;
// Bullet pairs two bodies only if each one's mask accepts the other's group; leaving out
// kGroupSolid here rules out solid against solid, while a trigger still meets solids and other
// triggers.
constexpr int kMaskSolid = kGroupDynamic | kGroupTrigger;
// Keeps the ray's end point finite: with an infinite distance, a zero direction component would
// give 0 * infinity, which is NaN.
constexpr float kMaxRayLength = 1e6f;
constexpr float kPoseEpsilon = 1e-5f;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat quat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform bt(Vec3 p, Quat q) {
    return btTransform(bt(q), bt(p));
}

// Component-wise, and either sign: q and -q are the same rotation.
bool sameRotation(Quat a, Quat b) {
    auto close = [](Quat x, Quat y, float sign) {
        return std::fabs(x.x - sign * y.x) < 1e-6f && std::fabs(x.y - sign * y.y) < 1e-6f &&
               std::fabs(x.z - sign * y.z) < 1e-6f && std::fabs(x.w - sign * y.w) < 1e-6f;
    };
    return close(a, b, 1) || close(a, b, -1);
}

bool sameShape(const WorldShape& a, const WorldShape& b) {
    auto near = [](Vec3 x, Vec3 y) { return (x - y).sqrLength() < 1e-12f; };
    return a.kind == b.kind && near(a.halfExtents, b.halfExtents) && std::fabs(a.radius - b.radius) < 1e-6f &&
           near(a.center, b.center) && sameRotation(a.rotation, b.rotation);
}

bool samePose(Vec3 p, Quat q, Vec3 p2, Quat q2) {
    return (p - p2).sqrLength() < kPoseEpsilon * kPoseEpsilon && sameRotation(q, q2);
}

std::unique_ptr<btCollisionShape> makeShape(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Sphere) return std::make_unique<btSphereShape>(std::max(s.radius, 0.0f));
    Vec3 h{std::fabs(s.halfExtents.x), std::fabs(s.halfExtents.y), std::fabs(s.halfExtents.z)};
    auto box = std::make_unique<btBoxShape>(bt(h));
    // Bullet keeps the margin inside the box; thin boxes need a thinner margin to stay exact.
    float smallest = std::min({h.x, h.y, h.z});
    // With a smallest half-extent of 0.01 the margin is at most 0.005.
    box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
    return box;
}

// Gives 1 for a free axis and 0 for a frozen one, to be multiplied into velocities and forces:
// freezing only Y gives (1, 0, 1).
Vec3 freezeMask(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                RigidbodyConstraints z) {
    return {hasConstraint(c, x) ? 0.0f : 1.0f, hasConstraint(c, y) ? 0.0f : 1.0f,
            hasConstraint(c, z) ? 0.0f : 1.0f};
}
Vec3 linearMask(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return freezeMask(c, R::FreezePositionX, R::FreezePositionY, R::FreezePositionZ);
}
Vec3 angularMask(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return freezeMask(c, R::FreezeRotationX, R::FreezeRotationY, R::FreezeRotationZ);
}

}  // namespace

// Ties one Bullet body to either a lone collider or a rigidbody; exactly one of the two pointers
// is set. For a rigidbody, `builtShapes` runs parallel to `children`, while `shapes` holds the
// compound first, so child i has its Bullet shape at i + 1. `body` is declared after `shapes`, so
// it is destroyed before the shapes it points to.
struct PhysicsProxy {
    std::size_t index = 0;                // place in BulletScene::proxies_
    Collider* collider = nullptr;         // a lone collider
    Rigidbody* rigidbody = nullptr;       // a dynamic body
    std::vector<Collider*> children;      // the body's compound children (null once one has left)
    std::vector<WorldShape> builtShapes;  // the scaled shapes the Bullet shapes were made from
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btRigidBody> body;
    bool trigger = false;
    bool dirty = false;    // body: a child left; rebuild at the next sync
    float mass = 0;        // body: mass as applied
    Vec3 writtenPosition;  // body: the pose last written to (or read from) the object
    Quat writtenRotation;
    Vec3 stepStart;  // body: position before the step, for frozen axes
    // Lone collider: moved since the last step, and steps it has stood still since. One that
    // stands still rests (Bullet skips it until it moves), after a still step has brought its
    // kinematic velocity to zero.
    bool moved = true;
    int stillSteps = 0;

    // For a rigidbody, the index is the compound child index that Bullet stores in a contact
    // point; a child that has left gives null, so callers must check.
    Collider* colliderAt(int childIndex) const {
        if (collider) return collider;
        if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return nullptr;
        return children[static_cast<std::size_t>(childIndex)];
    }
};

namespace {

PhysicsProxy* proxyOf(const btCollisionObject* o) {
    return static_cast<PhysicsProxy*>(o->getUserPointer());
}

// Refreshes the world shapes that ray casts read for the children of a body at a pose.
void placeChildren(PhysicsProxy& p, Vec3 pos, Quat rot) {
    for (std::size_t i = 0; i < p.children.size(); ++i)
        if (Collider* c = p.children[i]) c->physicsSlot().shape = p.builtShapes[i].placed(pos, rot);
}

}  // namespace

// Bullet keeps raw pointers to the parts passed in, so the members are declared in this order and
// the world is destroyed before what it uses.
BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0, 0, 0));  // each body gets its own gravity (or none)
    world_->setForceUpdateAllAabbs(false);   // resting colliders keep their boxes
}

// Goes through destroyProxy so that bodies leave the world while it still exists and components
// are not left pointing at freed proxies.
BulletScene::~BulletScene() {
    while (!proxies_.empty()) destroyProxy(proxies_.back().get());
}

// ---- Proxies ----

void BulletScene::destroyProxy(PhysicsProxy* p) {
    if (p->body) world_->removeRigidBody(p->body.get());
    if (p->collider) p->collider->physicsSlot().proxy = nullptr;
    if (p->rigidbody) p->rigidbody->physicsSlot().proxy = nullptr;
    for (Collider* c : p->children)
        if (c) c->physicsSlot().owner = nullptr;
    // Fills the gap with the last proxy instead of shifting: removing index 1 of 4 moves proxy 3
    // to place 1 and updates its index. `p` is freed by the pop and must not be used afterwards.
    std::size_t i = p->index;
    if (i + 1 != proxies_.size()) {
        std::swap(proxies_[i], proxies_.back());
        proxies_[i]->index = i;
    }
    proxies_.pop_back();
}

void BulletScene::createLone(Collider& c) {
    auto p = std::make_unique<PhysicsProxy>();
    p->collider = &c;
    p->trigger = c.isTrigger;
    p->builtShapes = {c.scaledShape()};
    p->shapes.push_back(makeShape(p->builtShapes[0]));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, p->shapes[0].get(), btVector3(0, 0, 0));
    p->body = std::make_unique<btRigidBody>(info);
    int flags = p->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->body->setCollisionFlags(flags);
    p->body->forceActivationState(DISABLE_DEACTIVATION);
    p->body->setUserPointer(p.get());
    WorldShape w = p->builtShapes[0].placed(c.object().position(), c.object().rotation());
    c.physicsSlot().shape = w;
    p->body->setWorldTransform(bt(w.center, w.rotation));
    // Bullet takes a kinematic body's velocity from the difference between these two transforms;
    // equal ones avoid a false velocity from the origin on the first step.
    p->body->setInterpolationWorldTransform(p->body->getWorldTransform());
    world_->addRigidBody(p->body.get(), p->trigger ? kGroupTrigger : kGroupSolid,
                         p->trigger ? kMaskAll : kMaskSolid);
    c.physicsSlot().proxy = p.get();
    c.physicsSlot().trigger = c.isTrigger;
    p->index = proxies_.size();
    proxies_.push_back(std::move(p));
}

// Takes the body's complete list of solid colliders, which must have no lone proxy any more.
// Shapes are placed relative to the object, so the body's origin is the object's position, and the
// velocity kept in the component is put back at the end.
void BulletScene::createBody(Rigidbody& rb, std::vector<Collider*> children) {
    auto p = std::make_unique<PhysicsProxy>();
    p->rigidbody = &rb;
    p->children = std::move(children);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(p->children.size()));
    for (Collider* c : p->children) {
        WorldShape s = c->scaledShape();
        p->builtShapes.push_back(s);
        p->shapes.push_back(makeShape(s));
        compound->addChildShape(bt(s.center, s.rotation), p->shapes.back().get());
        c->physicsSlot().owner = p.get();
    }
    // Bullet treats mass 0 as immovable, so the mass has a small positive floor.
    p->mass = std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!p->children.empty()) compound->calculateLocalInertia(p->mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(p->mass, nullptr, compound.get(), inertia);
    p->shapes.insert(p->shapes.begin(), std::move(compound));  // shapes[0] is the body's own
    p->body = std::make_unique<btRigidBody>(info);
    p->body->setFlags(p->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    p->body->forceActivationState(DISABLE_DEACTIVATION);
    p->body->setUserPointer(p.get());
    SceneObject& o = rb.object();
    p->writtenPosition = o.position();
    p->writtenRotation = o.rotation();
    p->body->setWorldTransform(bt(p->writtenPosition, p->writtenRotation));
    p->body->setInterpolationWorldTransform(p->body->getWorldTransform());
    world_->addRigidBody(p->body.get(), kGroupDynamic, kMaskAll);
    placeChildren(*p, p->writtenPosition, p->writtenRotation);
    rb.physicsSlot().proxy = p.get();
    p->index = proxies_.size();
    proxies_.push_back(std::move(p));
    applySettings(rb);
    setVelocities(*rb.physicsSlot().proxy, rb.maskLinear(rb.velocity_), rb.maskAngular(rb.angularVelocity_));
}

void BulletScene::rebuildBody(Rigidbody& rb) {
    // Copied before removal, since destroying the proxy frees its child list; null entries are
    // dropped, closing the gaps.
    std::vector<Collider*> children;
    for (Collider* c : rb.physicsSlot().proxy->children)
        if (c) children.push_back(c);
    removeRigidbody(rb);
    createBody(rb, std::move(children));
}

void BulletScene::removeCollider(Collider& c) {
    if (c.physicsSlot().proxy) destroyProxy(c.physicsSlot().proxy);
    if (PhysicsProxy* owner = c.physicsSlot().owner) {
        // The entry is nulled, not erased, so the other indices still match the compound's
        // children until `dirty` causes the rebuild.
        for (Collider*& child : owner->children)
            if (child == &c) child = nullptr;
        owner->dirty = true;
        c.physicsSlot().owner = nullptr;
    }
}

void BulletScene::removeRigidbody(Rigidbody& rb) {
    if (!rb.physicsSlot().proxy) return;
    // Read before the proxy goes; createBody starts the next body with these.
    rb.velocity_ = linearVelocity(*rb.physicsSlot().proxy);
    rb.angularVelocity_ = angularVelocity(*rb.physicsSlot().proxy);
    destroyProxy(rb.physicsSlot().proxy);
}

// ---- Sync ----

bool BulletScene::flagsChanged(const std::vector<Collider*>& colliders,
                               const std::vector<Rigidbody*>& bodies) const {
    for (Collider* c : colliders)
        if (c->isTrigger != c->physicsSlot().trigger) return true;
    for (Rigidbody* rb : bodies)
        if (rb->isKinematic != rb->physicsSlot().kinematic) return true;
    return false;
}

// Works out the colliders each dynamic body should have, then rebuilds only bodies whose list
// differs or that lost a child. Lone proxies are not created here: colliders left without an owner
// are handled by syncLone.
void BulletScene::assignOwners(const std::vector<Collider*>& colliders,
                               const std::vector<Rigidbody*>& bodies) {
    std::unordered_map<Rigidbody*, std::vector<Collider*>> wanted;
    for (Rigidbody* rb : bodies) {
        rb->physicsSlot().kinematic = rb->isKinematic;
        // `wanted[rb]` alone adds an empty entry, so a body without colliders is still created.
        if (rb->isKinematic)
            removeRigidbody(*rb);
        else
            wanted[rb];
    }
    for (Collider* c : colliders) {
        c->physicsSlot().trigger = c->isTrigger;
        // Triggers stay lone even beside a rigidbody. A rigidbody that is kinematic or absent from
        // `bodies` is not in the map, so its colliders are lone as well.
        Rigidbody* rb = c->isTrigger ? nullptr : c->object().getComponent<Rigidbody>();
        auto it = rb ? wanted.find(rb) : wanted.end();
        if (it == wanted.end()) {
            if (c->physicsSlot().owner) removeCollider(*c);  // leaves its body's compound; lone from now on
            continue;
        }
        if (c->physicsSlot().proxy) destroyProxy(c->physicsSlot().proxy);
        it->second.push_back(c);
    }
    for (Rigidbody* rb : bodies) {
        auto it = wanted.find(rb);
        if (it == wanted.end()) continue;
        PhysicsProxy* p = rb->physicsSlot().proxy;
        if (p && p->children == it->second && !p->dirty) continue;
        removeRigidbody(*rb);  // keeps its velocity for the new body
        createBody(*rb, it->second);
    }
}

void BulletScene::sync(const std::vector<Collider*>& colliders, const std::vector<Rigidbody*>& bodies,
                       bool restructure) {
    if (restructure || flagsChanged(colliders, bodies)) assignOwners(colliders, bodies);
    for (Rigidbody* rb : bodies)
        if (rb->physicsSlot().proxy) syncBody(*rb);
    for (Collider* c : colliders)
        if (!c->physicsSlot().owner) syncLone(*c);
}

void BulletScene::syncLone(Collider& c) {
    WorldShape s = c.scaledShape();
    PhysicsProxy* p = c.physicsSlot().proxy;
    // Group, mask and shape are set when the body is created, so a change in trigger flag or shape
    // means a new one.
    if (p && (p->trigger != c.isTrigger || !sameShape(p->builtShapes[0], s))) {
        destroyProxy(p);
        p = nullptr;
    }
    if (!p) {
        createLone(c);
        return;
    }
    WorldShape w = s.placed(c.object().position(), c.object().rotation());
    const WorldShape& was = c.physicsSlot().shape;
    if (w.center == was.center && w.rotation == was.rotation) return;
    c.physicsSlot().shape = w;
    if (!p->moved) p->body->forceActivationState(DISABLE_DEACTIVATION);  // wake from rest
    p->moved = true;
    // Kinematic: Bullet derives the body's velocity from the move, so it pushes what it meets.
    p->body->setWorldTransform(bt(w.center, w.rotation));
}

// Runs before each simulation. A move at step 1 resets the count; step 2 makes it 1 and lets
// Bullet compute zero velocity; step 3 makes it 2 and the body rests. The equality test acts once,
// since the count goes on rising.
void BulletScene::restStillColliders() {
    constexpr int kStillStepsBeforeRest = 2;
    for (auto& p : proxies_) {
        if (!p->collider) continue;
        if (std::exchange(p->moved, false)) {
            p->stillSteps = 0;
        } else if (++p->stillSteps == kStillStepsBeforeRest) {
            p->body->forceActivationState(ISLAND_SLEEPING);
        }
    }
}

// Rebuilds the body if a child left or changed shape; createBody then also applies settings and
// pose, so nothing more is done. Otherwise it refreshes the settings and checks for a pose set
// from outside.
void BulletScene::syncBody(Rigidbody& rb) {
    PhysicsProxy* p = rb.physicsSlot().proxy;
    bool reshaped = p->dirty;
    for (std::size_t i = 0; i < p->children.size() && !reshaped; ++i)
        if (Collider* c = p->children[i]) reshaped = !sameShape(p->builtShapes[i], c->scaledShape());
    if (reshaped) {
        rebuildBody(rb);
        return;
    }
    applySettings(rb);
    SceneObject& o = rb.object();
    Vec3 pos = o.position();
    Quat rot = o.rotation();
    if (!samePose(pos, rot, p->writtenPosition, p->writtenRotation)) {
        // Moved by hand since the last step: teleport, keeping the velocity.
        p->body->setWorldTransform(bt(pos, rot));
        p->body->setInterpolationWorldTransform(p->body->getWorldTransform());
        p->writtenPosition = pos;
        p->writtenRotation = rot;
        placeChildren(*p, pos, rot);
    }
}

void BulletScene::applySettings(Rigidbody& rb) {
    PhysicsProxy* p = rb.physicsSlot().proxy;
    btRigidBody& b = *p->body;
    float mass = std::max(rb.mass, 1e-6f);
    if (mass != p->mass) {
        p->mass = mass;
        btVector3 inertia(0, 0, 0);
        if (!p->children.empty()) b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        // setMassProps changes only the local inverse inertia; the world-space tensor is derived
        // from it and must be recomputed.
        b.updateInertiaTensor();
    }
    // Bullet stores gravity as a force scaled by mass, so this must follow the mass change.
    b.setGravity(rb.useGravity ? bt(gravity_) : btVector3(0, 0, 0));
    // Damping is the share of velocity lost per second: a drag of 0.5 leaves half after one
    // second, and 1 stops the body.
    b.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    // Factors stop forces along frozen axes; the velocities already there are masked as well.
    btVector3 lin = bt(linearMask(rb.constraints)), ang = bt(angularMask(rb.constraints));
    b.setLinearFactor(lin);
    b.setAngularFactor(ang);
    b.setLinearVelocity(b.getLinearVelocity() * lin);
    b.setAngularVelocity(b.getAngularVelocity() * ang);
}

void BulletScene::updateAabbs() {
    world_->updateAabbs();
}

// ---- Step ----

void BulletScene::step(float dt, const std::vector<Rigidbody*>& bodies) {
    for (Rigidbody* rb : bodies) {
        Vec3 force = std::exchange(rb->pendingForce_, Vec3{});  // forces on a kinematic body are lost
        PhysicsProxy* p = rb->physicsSlot().proxy;
        if (!p) continue;
        if (force.sqrLength() > 0) p->body->applyCentralForce(bt(force));
        p->stepStart = vec(p->body->getWorldTransform().getOrigin());
    }
    restStillColliders();
    // With 0 substeps Bullet advances by exactly `dt` in one go, without its own fixed steps or
    // interpolation, so the world transform read afterwards is the simulated one.
    world_->stepSimulation(dt, 0);
    for (Rigidbody* rb : bodies)
        if (rb->physicsSlot().proxy) writeBack(*rb);
}

void BulletScene::writeBack(Rigidbody& rb) {
    PhysicsProxy* p = rb.physicsSlot().proxy;
    btTransform& t = p->body->getWorldTransform();
    Vec3 pos = vec(t.getOrigin());
    Vec3 keep = linearMask(rb.constraints);
    for (int axis = 0; axis < 3; ++axis)
        if (keep[axis] == 0) pos[axis] = p->stepStart[axis];  // frozen axes do not drift
    t.setOrigin(bt(pos));
    SceneObject& o = rb.object();
    o.setPosition(pos);
    o.setRotation(quat(t.getRotation()));
    // Read back, not copied from `pos`: the object may return slightly different values, and
    // comparing against those keeps syncBody from taking the rounding for a move by hand.
    p->writtenPosition = o.position();
    p->writtenRotation = o.rotation();
    placeChildren(*p, pos, quat(t.getRotation()));
}

// Appends without removing duplicates: a pair may repeat when a body touches a trigger at several
// points, and either side of a pair may be the trigger.
void BulletScene::collectTriggerOverlaps(std::vector<std::pair<Collider*, Collider*>>& out) const {
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        PhysicsProxy* p0 = proxyOf(m->getBody0());
        PhysicsProxy* p1 = proxyOf(m->getBody1());
        if (!p0->trigger && !p1->trigger) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points whose surfaces are still slightly apart; only a negative
            // distance is an overlap.
            if (pt.getDistance() >= 0) continue;
            Collider* a = p0->colliderAt(pt.m_index0);
            Collider* b = p1->colliderAt(pt.m_index1);
            if (!a || !b || &a->object() == &b->object()) continue;
            out.emplace_back(a, b);
            // Two lone colliders give the same pair at every point; a compound must be read on, as
            // its points may belong to different children.
            if (p0->collider && p1->collider) break;  // one lone pair per manifold
        }
    }
}

// ---- Queries ----

namespace {

// Receives the proxies whose bounding boxes the ray meets and runs the exact test on the cached
// world shapes.
struct RayCandidates : btBroadphaseRayCallback {
    Vec3 origin, direction;
    float maxDistance = 0;
    QueryTriggers triggers = QueryTriggers::Collide;
    const BulletScene::RayVisitor* visit = nullptr;

    void test(Collider& c) const {
        float d = 0;
        Vec3 n;
        if (c.physicsSlot().shape.raycast(origin, direction, maxDistance, d, n)) (*visit)(c, d, n);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* p = proxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (p->collider) {
            if (!(p->trigger && triggers == QueryTriggers::Ignore)) test(*p->collider);
        } else {
            // The compound's box was met, not a certain child's, so all are tested; they are
            // solid, so the trigger filter does not apply.
            for (Collider* c : p->children)
                if (c) test(*c);
        }
        return true;
    }
};

}  // namespace

void BulletScene::raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers,
                          const RayVisitor& visit) const {
    RayCandidates cb;
    cb.origin = origin;
    cb.direction = direction;
    cb.maxDistance = std::min(maxDistance, kMaxRayLength);
    cb.triggers = triggers;
    cb.visit = &visit;
    // Bullet's box test needs the inverse direction and its signs prepared by the caller. For
    // direction (0, -1, 0) the Y inverse is -1 with sign 1; the zero axes get a huge value instead
    // of a division by zero.
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] =
            direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
    }
    // Counted in lengths of `direction`, matching the end point passed below.
    cb.m_lambda_max = cb.maxDistance;
    broadphase_->rayTest(bt(origin), bt(origin + direction * cb.maxDistance), cb);
}

Vec3 BulletScene::linearVelocity(const PhysicsProxy& p) {
    return vec(p.body->getLinearVelocity());
}
Vec3 BulletScene::angularVelocity(const PhysicsProxy& p) {
    return vec(p.body->getAngularVelocity());
}
void BulletScene::setVelocities(PhysicsProxy& p, Vec3 linear, Vec3 angular) {
    p.body->setLinearVelocity(bt(linear));
    p.body->setAngularVelocity(bt(angular));
    p.body->activate(true);
}

}  // namespace engine
