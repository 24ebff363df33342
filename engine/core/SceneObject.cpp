/*
 * Maintains the object tree: ownership, activation, component callbacks, poses, destruction and
 * copying. A parent owns its children and a scene owns its roots, while parent_ and scene_ are
 * plain back pointers that must be updated whenever ownership moves. Changes to activity, parent
 * or components end in refreshActivation, which compares each component's flags with the state it
 * should be in and runs the callbacks that are due. Those callbacks can change or free the very
 * objects being walked, so the code sets flags before calling out and checks handles afterwards.
 */
#include "engine/core/SceneObject.h"

#include <charconv>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go with their owner; their handles expire in their destructors.
    expireHandles();
    children_.clear();
    components_.clear();
}

bool SceneObject::live() const {
    return scene_ && scene_->live();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // The refresh is harmless under an inactive parent, since it tests the whole chain of
    // ancestors. Outside a live scene only the flag changes, and goLive applies it later.
    if (live()) refreshActivation();
}

void SceneObject::logError(std::string_view what) const {
    std::string line = path() + ": " + std::string(what);
    // An object outside a scene reports to the current runtime; if there is none either, the
    // message is dropped.
    if (Runtime* rt = scene_ ? &scene_->runtime() : Runtime::currentOrNull()) rt->log().error(line);
}

void SceneObject::logMissingComponent(std::type_index type) const {
    logError("has no " + typeNameOf(type) + " component");
}

// ---- Lifecycle ----

void SceneObject::refreshActivation() {
    // Calling this again with nothing changed runs no callbacks, so any code that alters
    // activation can simply call it. Objects already marked for destruction are left to the
    // destroy path.
    if (!live() || destroyPending_) return;
    Runtime& rt = scene_->runtime();
    // Callbacks may change activation, add or destroy components and children, or destroy this
    // very object: every step goes through handles and re-reads the state after each callback.
    HandleBase self(this);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        syncComponent(rt, self, Handle<Component>(components_[i].get()));
        // self is tested first: if the callback freed this object, destroyPending_ can no longer
        // be read.
        if (!self || destroyPending_) return;
    }
    // The children are copied into handles because a callback may reorder, move or free them. A
    // child attached meanwhile is missing from the copy, but adoptChild and setParent refresh it
    // themselves.
    std::vector<HandleBase> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        auto* ch = static_cast<SceneObject*>(k.raw());
        // A child that now has another parent was refreshed when it moved, so it is skipped here.
        if (ch && ch->parent_ == this) ch->refreshActivation();
        if (!self || destroyPending_) return;
    }
}

void SceneObject::syncComponent(Runtime& rt, const HandleBase& self, const Handle<Component>& h) {
    auto alive = [&] { return self && h && !h->destroyed(); };
    auto activeNow = [&] { return live() && activeInHierarchy() && !destroyPending_; };
    if (!alive()) return;
    Component* c = h.get();
    // enabled_ plays no part in this test: a disabled component on an active object still gets
    // onCreate, and only its onEnable waits.
    if (activeNow() && !c->created_) {
        // Set before the call because onCreate may add a component or toggle the object, which
        // comes back here and would otherwise create it twice.
        c->created_ = true;
        rt.guarded(*c, "onCreate", [c] { c->onCreate(); });
        if (!alive()) return;
    }
    // Evaluated again because onCreate may have deactivated the object; it then gets no onEnable.
    bool hierarchyActive = activeNow();
    bool shouldRun = hierarchyActive && c->enabled_;
    if (!hierarchyActive) rt.scheduler().stopAll(c);  // routines end with their object's deactivation
    if (shouldRun && !c->running_) {
        // Marked and enrolled before onEnable, so a component that deactivates its own object
        // inside the callback is seen as running and gets the matching onDisable.
        c->running_ = true;
        rt.registerRunning(*c);
        rt.guarded(*c, "onEnable", [c] { c->onEnable(); });
    } else if (!shouldRun && c->running_) {
        c->running_ = false;
        rt.unregisterRunning(*c);
        rt.guarded(*c, "onDisable", [c] { c->onDisable(); });
    }
}

Component* SceneObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // On an active object in a live scene, onCreate and onEnable run before this returns, so
    // values the caller sets afterwards come too late for them.
    if (live()) refreshActivation();
    return raw;
}

void SceneObject::destroyComponent(Component* c) {
    // Makes a repeated call do nothing, including one from the component's own onDisable or
    // onDestroy.
    if (c->destroyedDone_) return;
    c->destroyedDone_ = true;
    if (live()) {
        Runtime& rt = scene_->runtime();
        HandleBase self(this);  // a callback may destroy the whole object meanwhile
        rt.scheduler().stopAll(c);
        rt.scheduler().cancelAllInvokes(c);
        if (c->running_) {
            c->running_ = false;
            rt.unregisterRunning(*c);
            rt.guarded(*c, "onDisable", [c] { c->onDisable(); });
            if (!self) return;
        }
        // A component that never had onCreate gets no onDestroy, so the two stay paired.
        if (c->created_) rt.guarded(*c, "onDestroy", [c] { c->onDestroy(); });
        if (!self) return;
    }
    if (destroying_) return;  // the whole tree is being freed: keep indices stable for its loops
    // Searched for by pointer, since the callbacks above may have shifted the positions. Erasing
    // the entry frees the component.
    for (auto it = components_.begin(); it != components_.end(); ++it)
        if (it->get() == c) {
            components_.erase(it);
            break;
        }
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    if (!live()) {
        destroyImmediate();
        return;
    }
    // Set before queueing, so further destroy() calls in the same frame do not queue the object
    // again.
    destroyPending_ = true;
    scene_->runtime().queueDestroy(*this);
}

namespace {
// Only collects the subtree, each parent ahead of its children; the caller sets the flags.
void markPending(SceneObject& o, std::vector<SceneObject*>& order) {
    order.push_back(&o);
    for (auto& ch : o.children()) markPending(*ch, order);
}
}  // namespace

void SceneObject::destroyImmediate() {
    // A live object with destroyPending_ set must pass this test, because that is how a deferred
    // destroy arrives from processDestroys.
    if (destroying_ || (destroyPending_ && !live())) return;
    destroying_ = true;  // a destroy step that destroys this object again must not free it twice
    std::vector<SceneObject*> subtree;
    markPending(*this, subtree);
    if (live()) {
        Runtime& rt = scene_->runtime();
        // Disable everything first, then destroy, parents before children.
        std::vector<HandleBase> handles;
        // The whole subtree is flagged before any callback runs. From then on refreshActivation
        // ignores these objects, nested destroys of them return at once, and destroyComponent
        // leaves components_ unshortened for the index loops below.
        for (SceneObject* o : subtree) {
            o->destroyPending_ = true;
            o->destroying_ = true;
            handles.emplace_back(o);
        }
        // For a parent P with a child C, the calls run P onDisable, C onDisable, P onDestroy, C
        // onDestroy, so no onDestroy comes before a sibling or child has been disabled.
        for (std::size_t k = 0; k < subtree.size(); ++k) {
            // The handle tells whether the object still exists; the raw pointer in subtree must
            // not be used before this check.
            if (!handles[k]) continue;
            SceneObject* o = subtree[k];
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (!c->running_) continue;
                c->running_ = false;
                rt.unregisterRunning(*c);
                rt.guarded(*c, "onDisable", [c] { c->onDisable(); });
            }
        }
        for (std::size_t k = 0; k < subtree.size(); ++k) {
            if (!handles[k]) continue;
            SceneObject* o = subtree[k];
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // An earlier callback may already have destroyed this component through
                // destroyComponent.
                if (c->destroyedDone_) continue;
                c->destroyedDone_ = true;
                rt.scheduler().stopAll(c);
                rt.scheduler().cancelAllInvokes(c);
                if (c->created_) rt.guarded(*c, "onDestroy", [c] { c->onDestroy(); });
            }
        }
    } else {
        // Outside a live scene no callbacks are due. The flag alone makes a second destroy of
        // these objects return early.
        for (SceneObject* o : subtree) o->destroyPending_ = true;
    }
    std::unique_ptr<SceneObject> self;
    // Ownership moves into a local, so the memory is released only after the callbacks are
    // finished. For a detached root self stays null and whoever holds it remains the owner.
    detachFromParent(self);
    // `self` (when owned by a parent or scene) frees the tree here.
}

// Hands ownership to out, which stays null if neither a parent nor a scene holds the object.
// scene_ is left as it was, so the caller must set it if the object changes scene.
void SceneObject::detachFromParent(std::unique_ptr<SceneObject>& out) {
    auto take = [&](std::vector<std::unique_ptr<SceneObject>>& v) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == this) {
                out = std::move(*it);
                v.erase(it);
                return;
            }
    };
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots_);
    parent_ = nullptr;
    poseChanged();
}

void SceneObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

// ---- Hierarchy ----

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::child(std::size_t i) const {
    if (i < children_.size()) return children_[i].get();
    logError("has no child number " + std::to_string(i) + " (it has " + std::to_string(children_.size()) +
             ")");
    return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "A//B" equals "A/B", and an empty path returns this
        // object.
        if (seg.empty()) continue;
        if (seg.size() > 1 && seg[0] == '#') {
            std::size_t k = 0;
            auto [p, ec] = std::from_chars(seg.data() + 1, seg.data() + seg.size(), k);
            // The whole segment must be a number: "#2" is the third child, while "#2x" gives null.
            if (ec != std::errc() || p != seg.data() + seg.size()) return nullptr;
            cur = cur->childOrNull(k);
        } else {
            cur = cur->findChild(seg);
        }
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::findDescendant(std::string_view name) {
    if (name_ == name) return this;
    for (auto& ch : children_)
        if (SceneObject* f = ch->findDescendant(name)) return f;
    return nullptr;
}

int SceneObject::siblingIndex() const {
    // A detached root has no list of siblings. Its own children_ stands in, never contains it, and
    // so leads to the 0 below.
    const auto& v = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    auto* v = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!v) return;
    int cur = siblingIndex();
    auto self = std::move((*v)[cur]);
    v->erase(v->begin() + cur);
    // The index counts positions after removal: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
    // Values out of range are clamped, so -1 means first and 99 means last.
    index = std::max(0, std::min(index, static_cast<int>(v->size())));
    v->insert(v->begin() + index, std::move(self));
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    // A null parent is let through even for a root, which then moves to the end of its scene's
    // roots.
    if (newParent == parent_ && newParent) return;
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        logError("cannot be parented under itself or its own child");
        return;
    }
    // The world pose has to be read before detaching, which clears parent_ and so changes what
    // these calls return.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossyScale();
    std::unique_ptr<SceneObject> self;
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    detachFromParent(self);
    if (!self) return;  // a detached root cannot be re-parented; use adoptChild
    parent_ = newParent;
    poseChanged();
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else if (targetScene)
        targetScene->roots_.push_back(std::move(self));
    if (targetScene != scene_) setSceneRecursive(targetScene);
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives local
        // 0.5. On an axis where the parent's scale is 0 the world value is used as it is, avoiding
        // a division by zero.
        setLocalScale({ps.x != 0 ? scl.x / ps.x : scl.x, ps.y != 0 ? scl.y / ps.y : scl.y,
                       ps.z != 0 ? scl.z / ps.z : scl.z});
    }
    // The new ancestors may differ in activity: moving a running object under an inactive parent
    // disables it here.
    if (live()) refreshActivation();
}

SceneObject* SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    raw->poseChanged();
    children_.push_back(std::move(child));
    // The scene is passed down before the refresh, which depends on it. Under a detached parent it
    // is null, so no callbacks run while a tree is being assembled.
    raw->setSceneRecursive(scene_);
    if (live()) raw->refreshActivation();
    return raw;
}

std::string SceneObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// ---- Pose ----

const SceneObject::WorldPose& SceneObject::world() const {
    // The result is cached until it is marked stale. Because the parent is resolved first, an
    // object's pose becomes current only once those of its ancestors are.
    if (!worldStale_) return world_;
    if (parent_) {
        const WorldPose& up = parent_->world();  // the parent's is kept first: see poseChanged
        // The position goes through every level's own transform, so it is exactly what a walk
        // up the hierarchy gives.
        world_ = {parent_->transformPoint(localPosition_), up.rotation * localRotation_,
                  Vec3::scale(up.scale, localScale_)};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
    return world_;
}

Vec3 SceneObject::position() const {
    return world().position;
}

void SceneObject::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat SceneObject::rotation() const {
    return world().rotation;
}

void SceneObject::setRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; swapping the
    // factors would give a different rotation.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

Vec3 SceneObject::lossyScale() const {
    // Scales are multiplied per axis without regard to rotation: a parent of (2,1,1) and a child
    // of (3,1,1) give (6,1,1).
    return world().scale;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (5,0,0), local
    // (1,0,0) becomes (7,0,0) in the parent's space.
    Vec3 p = localRotation_ * Vec3::scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint from the outermost ancestor inwards, with each level's steps reversed:
    // (7,0,0) minus 5 is 2, divided by scale 2 is 1. An axis with scale 0 cannot be reversed and
    // yields 0.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 q = localRotation_.inverse() * (p - localPosition_);
    return {localScale_.x != 0 ? q.x / localScale_.x : 0, localScale_.y != 0 ? q.y / localScale_.y : 0,
            localScale_.z != 0 ? q.z / localScale_.z : 0};
}

// ---- Cloning ----

namespace {

std::unique_ptr<SceneObject> cloneNode(const SceneObject& src,
                                       std::unordered_map<const Referable*, Referable*>& map,
                                       std::vector<Component*>& clonedComponents) {
    auto dst = SceneObject::createDetached(src.name());
    dst->setTag(src.tag());
    dst->setActive(src.activeSelf());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalRotation(src.localRotation());
    dst->setLocalScale(src.localScale());
    // Records original to copy for objects here and for components below; cloneTree uses the map
    // to redirect handles.
    map[&src] = dst.get();
    for (auto& c : src.components()) {
        if (c->destroyed()) continue;
        const TypeInfo* t = c->type();
        // A component type without a copy function is logged and left out, and the rest of the
        // tree is still copied.
        if (!t || !t->cloneComponent) {
            src.logError("component " + c->typeName() + " is not registered for copying and was left out");
            continue;
        }
        // The copy is attached to the detached tree: it runs no steps yet.
        Component* copy = dst->addComponent(t->cloneComponent(*c));
        map[c.get()] = copy;
        clonedComponents.push_back(copy);
    }
    for (auto& ch : src.children()) dst->adoptChild(cloneNode(*ch, map, clonedComponents));
    return dst;
}

}  // namespace

std::unique_ptr<SceneObject> SceneObject::cloneTree() const {
    std::unordered_map<const Referable*, Referable*> map;
    std::vector<Component*> cloned;
    auto copy = cloneNode(*this, map, cloned);
    // Handles are fixed in a second pass because one may refer to an object that is copied later
    // than its holder.
    for (Component* c : cloned) {
        const TypeInfo* t = c->type();
        t->forEachField([&](const FieldInfo& f) {
            if (!f.visitHandles) return;
            f.visitHandles(t->instance(*c), [&](HandleBase& h) {
                // A handle to something inside the source tree is switched to its copy, so a
                // copied parent refers to its own copied child. Null handles and those pointing
                // outside the tree are not in the map and stay as they are.
                auto it = map.find(h.raw());
                if (it != map.end()) h.reset(it->second);
            });
        });
    }
    return copy;
}

}  // namespace engine
