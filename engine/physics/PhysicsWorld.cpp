/*
 * Keeps the lists of registered colliders and bodies and drives the Bullet scene and the trigger
 * tracker from them. A step syncs the lists to Bullet, simulates, gathers overlaps, lets the
 * tracker turn them into events and delivers those last. Ray casts use the same sync, run on
 * demand when the frame has changed or something has joined. Callbacks may change lists and
 * contacts during delivery, so it holds handles and asks the tracker again before each call.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Removes in constant time by moving the last entry into the gap: taking index 1 out of five
// entries puts entry 4 at index 1 and updates its slot. List order is therefore not registration
// order; colliders carry a serial for that. The stale index left in the removed slot is
// overwritten by the next add.
template <class T>
void unlink(std::vector<T*>& list, T& item) {
    PhysicsSlot& slot = item.physicsSlot();
    std::size_t i = slot.index;
    if (i < list.size() && list[i] == &item) {
        list[i] = list.back();
        list[i]->physicsSlot().index = i;
        list.pop_back();
    }
    slot.world = nullptr;
}

const char* stepName(TriggerPhase phase) {
    switch (phase) {
        case TriggerPhase::Begin:
            return "onTriggerBegin";
        case TriggerPhase::Continue:
            return "onTriggerContinue";
        case TriggerPhase::End:
            return "onTriggerEnd";
    }
    return "onTrigger";
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), scene_(std::make_unique<BulletScene>()) {}

// Clearing the links matters for components that outlive the world: Rigidbody's onDisable and
// destructor, for instance, call remove through slot_.world whenever it is set.
PhysicsWorld::~PhysicsWorld() {
    scene_.reset();
    for (Collider* c : colliders_) c->physicsSlot().world = nullptr;
    for (Rigidbody* rb : bodies_) rb->physicsSlot().world = nullptr;
}

PhysicsWorld* PhysicsWorld::of(const Component& c) {
    auto* w = c.runtime().service<PhysicsWorld>();
    if (!w) c.logError("no PhysicsWorld service is installed, so it takes no part in physics");
    return w;
}

Vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}
void PhysicsWorld::setGravity(Vec3 g) {
    scene_->setGravity(g);
}

// ---- Registration ----

void PhysicsWorld::add(Collider& c) {
    PhysicsSlot& slot = c.physicsSlot();
    // A second add is ignored, so an item has one list entry and a collider keeps the serial its
    // contacts are keyed by.
    if (slot.world) return;
    slot.world = this;
    // Serials are not reused within a world, so a collider that leaves and rejoins sorts after
    // those already registered.
    slot.serial = nextSerial_++;
    slot.index = colliders_.size();
    slot.trigger = c.isTrigger;
    colliders_.push_back(&c);
    // A solid collider joining a dynamic body changes that body's shape.
    if (!c.isTrigger && c.attachedRigidbody()) restructure_ = true;
    // Marks the last sync as stale, so a query later in the same frame sees the new collider.
    syncedFrame_ = -1;
}

// The collider is out of the scene and the list before any callback runs, so a callback that
// removes it again stops at the first check. Without notify its contacts are still taken from the
// tracker, but the events are dropped.
void PhysicsWorld::remove(Collider& c, bool notify) {
    if (c.physicsSlot().world != this) return;
    scene_->removeCollider(c);
    unlink(colliders_, c);
    if (notify)
        endContactsOf(c);
    else
        tracker_.take(c);
}

void PhysicsWorld::add(Rigidbody& rb) {
    PhysicsSlot& slot = rb.physicsSlot();
    if (slot.world) return;
    slot.world = this;
    slot.index = bodies_.size();
    slot.kinematic = rb.isKinematic;
    bodies_.push_back(&rb);
    // Solid colliders already registered on the same object may now belong to this body's shape.
    restructure_ = true;
    syncedFrame_ = -1;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    if (rb.physicsSlot().world != this) return;
    scene_->removeRigidbody(rb);  // its colliders become transform-driven at the next sync
    unlink(bodies_, rb);
}

// ---- Stepping ----

void PhysicsWorld::sync() {
    scene_->sync(colliders_, bodies_, restructure_);
    restructure_ = false;
    syncedFrame_ = runtime_.time().frameCount();
}

// Overlaps are collected after the simulation, so the events reflect the poses it produced. The
// tracker is fully updated before delivery and returns its events by value, so callbacks can alter
// contacts without disturbing the loop.
void PhysicsWorld::physicsStep() {
    sync();
    scene_->step(runtime_.time().fixedDeltaTime(), bodies_);
    overlaps_.clear();
    scene_->collectTriggerOverlaps(overlaps_);
    deliver(tracker_.update(overlaps_));
}

void PhysicsWorld::deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).get();
            Collider* other = (side == 0 ? e.b : e.a).get();
            if (!self || !other) break;
            if (e.phase == TriggerPhase::End) {
                // An End pair has already left the tracker, so the flags copied into the event
                // decide who hears of it: a side that never got Begin gets no End.
                if (side == 0 ? e.toldA : e.toldB) notify(self->object(), *other, e.phase);
                continue;
            }
            // An earlier callback may have ended this contact (and told whoever had heard of it).
            if (!tracker_.contains(*self, *other)) break;
            // Marked before the call, so that a callback which ends the contact still gets its
            // End. If a's onTriggerBegin switches b off, a receives onTriggerEnd, while b, not yet
            // told, receives neither call.
            if (e.phase == TriggerPhase::Begin) tracker_.markTold(*self, *other);
            notify(self->object(), *other, e.phase);
        }
    }
}

void PhysicsWorld::endContactsOf(Collider& c) {
    SceneObject& own = c.object();
    // A switched-off collider's object is still there to hear of it; a deactivated or destroyed
    // one is going away, so only the other side is told.
    bool tellOwn = !own.destroyed() && own.activeInHierarchy();
    Handle<Collider> self(&c);
    // take puts `c` in e.a, so e.b is the partner and toldB is the partner's flag. Both handles
    // are tested again before the second call because the first may have destroyed either
    // collider.
    for (const TriggerEvent& e : tracker_.take(c)) {
        if (Collider* partner = e.b.get(); partner && self && e.toldB)
            notify(partner->object(), c, TriggerPhase::End);
        if (Collider* partner = e.b.get(); partner && self && tellOwn && e.toldA)
            notify(own, *partner, TriggerPhase::End);
    }
}

// Receivers are gathered before the first call, since a callback may add or remove components on
// the target. Each is checked again just before its turn, and the rest are skipped once the other
// collider is gone.
void PhysicsWorld::notify(SceneObject& target, Collider& other, TriggerPhase phase) {
    if (target.destroyed()) return;
    std::vector<Handle<Component>> receivers;
    for (const auto& comp : target.components())
        if (comp->isActiveAndEnabled() && !comp->destroyed()) receivers.emplace_back(comp.get());
    Handle<Collider> otherHandle(&other);
    for (const auto& h : receivers) {
        Component* comp = h.get();
        if (!comp || !otherHandle || !comp->isActiveAndEnabled() || comp->destroyed()) continue;
        runtime_.guarded(*comp, stepName(phase), [&] {
            switch (phase) {
                case TriggerPhase::Begin:
                    comp->onTriggerBegin(other);
                    break;
                case TriggerPhase::Continue:
                    comp->onTriggerContinue(other);
                    break;
                case TriggerPhase::End:
                    comp->onTriggerEnd(other);
                    break;
            }
        });
    }
}

// ---- Queries ----

void PhysicsWorld::prepareQuery() {
    // Queries within one frame share a sync: after one in frame 120, a second ray in frame 120
    // reuses it and a ray in frame 121 syncs again.
    if (restructure_ || syncedFrame_ != runtime_.time().frameCount()) syncTransforms();
}

void PhysicsWorld::syncTransforms() {
    sync();
    scene_->updateAabbs();
}

namespace {

// Equal distances fall back to the lower serial, so the result doesn't depend on the order in
// which the scene reports hits.
bool nearer(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->physicsSlot().serial < b.collider->physicsSlot().serial;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           QueryTriggers triggers) {
    Vec3 dir = direction.normalized();
    // The negated comparison rejects NaN as well as zero and negative distances. As the direction
    // is normalized, (0, 0, 5) with maxDistance 10 reaches 10 units, not 50.
    if (dir.sqrLength() == 0 || !(maxDistance > 0)) return false;
    prepareQuery();
    bool found = false;
    scene_->raycast(origin, dir, maxDistance, triggers, [&](Collider& c, float d, Vec3 n) {
        RaycastHit h{origin + dir * d, n, d, &c, &c.object()};
        // The found test must come first: until a hit is stored, the caller's `hit` may hold a
        // null collider, which nearer would dereference on a tie. On a miss `hit` stays untouched.
        if (!found || nearer(h, hit)) hit = h;
        found = true;
    });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Vec3 dir = direction.normalized();
    if (dir.sqrLength() == 0 || !(maxDistance > 0)) return hits;
    prepareQuery();
    scene_->raycast(origin, dir, maxDistance, triggers, [&](Collider& c, float d, Vec3 n) {
        hits.push_back({origin + dir * d, n, d, &c, &c.object()});
    });
    std::sort(hits.begin(), hits.end(), nearer);
    return hits;
}

}  // namespace engine
