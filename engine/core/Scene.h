#pragma once
// A scene owns its root objects. A scene is "live" once it has been started (goLive): from then
// on objects that become active in it receive their lifecycle steps. Content is built into a scene
// before it goes live, so every field is set before the first onCreate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Runtime;

class Scene {
  public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }
    void goLive();

    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // Attaches a detached tree as the last root.
    SceneObject* adoptRoot(std::unique_ptr<SceneObject> root);
    // Deep-copies a prototype (usually a template's root) under `parent` or as a root.
    SceneObject* instantiate(const SceneObject& prototype, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& prototype, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // "A/B/#2/C" from a root; "//NAME" finds the first object named NAME anywhere, depth first.
    SceneObject* findPath(std::string_view path) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;  // active objects only
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->getComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // Every object, depth first in child order.
    template <class F>
    void forEachObject(F&& fn) const {
        for (std::size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i], fn);
    }

    // Destroys every object now (running their destroy steps).
    void clear();

  private:
    friend class SceneObject;
    template <class F>
    static void visit(SceneObject& o, F& fn) {
        fn(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.children()[i], fn);
    }

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
