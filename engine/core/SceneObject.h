#pragma once
// A scene object: name, tag, own active flag, a transform (parent, ordered children, local pose,
// world pose derived from it) and an ordered list of components. Objects are owned by their parent
// (roots by their scene); a detached tree (no scene) is a template prototype and runs no steps.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Runtime;
class Scene;

class SceneObject : public Referable {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Makes a detached object (a template prototype, or a tree to attach later).
    static std::unique_ptr<SceneObject> createDetached(std::string name) {
        return std::make_unique<SceneObject>(std::move(name));
    }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    Scene* scene() const { return scene_; }
    bool live() const;  // in a scene that runs lifecycle steps

    // Activation.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    std::size_t childCount() const { return children_.size(); }
    // Child number i; logs an error naming this object and returns null when out of range.
    SceneObject* child(std::size_t i) const;
    SceneObject* childOrNull(std::size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    // Names joined by "/"; a segment "#k" is child number k.
    SceneObject* findPath(std::string_view path) const;
    // Depth first, including this object.
    SceneObject* findDescendant(std::string_view name);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const SceneObject& ancestor) const;
    // Moves under `parent` (null: to the scene's roots). keepWorldPose keeps where it is on screen.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Takes ownership of a detached tree as the last child.
    SceneObject* adoptChild(std::unique_ptr<SceneObject> child);
    // Path from the root: "Canvas/StartPanel/LevelText".
    std::string path() const;

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    // Setting the value already there leaves the kept world poses of the subtree alone (layout and
    // tweens often write what stands).
    void setLocalPosition(Vec3 p) { setLocal(localPosition_, p); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { setLocal(localRotation_, q.normalized()); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocal(localRotation_, Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { setLocal(localScale_, s); }

    // World pose. Position, rotation and scale in the world are kept once worked out, until this
    // object or one above it moves; transformPoint and inverseTransformPoint walk the hierarchy.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    void translate(Vec3 d) { setPosition(position() + d); }

    // Components.
    template <class T, class... A>
    T* addComponent(A&&... args) {
        return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
    }
    Component* addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    // Like getComponent, but logs an error naming this object and the registered type when it is
    // missing.
    template <class T>
    T* requireComponent() const;

    // Destroys at the end of the frame (children and components with it), or now.
    void destroy();
    void destroyImmediate();
    bool destroyed() const { return destroyPending_; }

    // Deep copy of this tree with every component's field values; references inside the tree
    // point at the copies. The copy is detached.
    std::unique_ptr<SceneObject> cloneTree() const;

    void logError(std::string_view what) const;

  private:
    friend class Scene;
    friend class Component;
    friend class Runtime;

    void setSceneRecursive(Scene* s);
    // The local pose or the parent changed: the kept world pose of this subtree is stale. A stale
    // object's subtree is stale throughout (a pose is only kept once its parent's is), so the walk
    // stops at the first object already stale.
    template <class V>
    void setLocal(V& field, V value) {
        if (field == value) return;
        field = value;
        poseChanged();
    }
    void poseChanged() {
        if (worldStale_) return;
        worldStale_ = true;
        for (auto& ch : children_) ch->poseChanged();
    }
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const WorldPose& world() const;
    void logMissingComponent(std::type_index type) const;
    void refreshActivation();  // sends create/enable/disable after an activation change
    void syncComponent(Runtime& rt, const HandleBase& self, const Handle<Component>& c);
    void detachFromParent(std::unique_ptr<SceneObject>& out);
    void destroyComponent(Component* c);  // immediate
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* firstInChildren(bool includeInactive) const;

    std::string name_, tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable WorldPose world_;
    mutable bool worldStale_ = true;
};

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::firstInChildren(bool includeInactive) const {
    if (!includeInactive && !active_) return nullptr;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    for (auto& ch : children_)
        if (T* t = ch->template firstInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::requireComponent() const {
    T* t = getComponent<T>();
    if (!t) logMissingComponent(typeid(T));
    return t;
}

template <class T>
T* Component::getComponent() const {
    return object_ ? object_->getComponent<T>() : nullptr;
}

}  // namespace engine
