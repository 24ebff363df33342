/*
 * Owns a tree of objects through its roots and decides when they come to life. Objects enter as
 * detached trees, are attached to a parent or to roots_, and get their callbacks at once if the
 * scene is live, or at goLive() otherwise. Lookups by path or tag walk the same tree.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    clear();
}

void Scene::clear() {
    // Destroy from the last root back so the others keep their indices meanwhile.
    while (!roots_.empty()) roots_.back()->destroyImmediate();
}

void Scene::goLive() {
    if (live_) return;
    live_ = true;
    // The size is read each turn because onCreate may add roots while this loop runs.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->refreshActivation();
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    auto o = SceneObject::createDetached(std::move(name));
    return parent ? parent->adoptChild(std::move(o)) : adoptRoot(std::move(o));
}

SceneObject* Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->poseChanged();
    roots_.push_back(std::move(root));
    // The scene has to be set before refreshActivation, which does nothing for an object without a
    // live scene.
    raw->setSceneRecursive(this);
    if (live_) raw->refreshActivation();
    return raw;
}

SceneObject* Scene::instantiate(const SceneObject& prototype, SceneObject* parent) {
    auto copy = prototype.cloneTree();
    return parent ? parent->adoptChild(std::move(copy)) : adoptRoot(std::move(copy));
}

SceneObject* Scene::instantiate(const SceneObject& prototype, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    auto copy = prototype.cloneTree();
    // Place before attaching, so onCreate already sees the final pose.
    SceneObject* raw = copy.get();
    // The given pose is in world space: under an unrotated, unscaled parent at (10,0,0), position
    // (12,0,0) becomes local (2,0,0).
    raw->setLocalPosition(parent ? parent->inverseTransformPoint(position) : position);
    raw->setLocalRotation(parent ? parent->rotation().inverse() * rotation : rotation);
    return parent ? parent->adoptChild(std::move(copy)) : adoptRoot(std::move(copy));
}

SceneObject* Scene::findPath(std::string_view path) const {
    if (path.starts_with("//")) {
        std::string_view rest = path.substr(2);
        auto slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        // Only the first object with the name is tried: for "//A/B", if the first A has no child B
        // the result is null, even when a later A has one.
        for (auto& r : roots_)
            if (SceneObject* f = r->findDescendant(name))
                return slash == std::string_view::npos ? f : f->findPath(rest.substr(slash + 1));
        return nullptr;
    }
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const SceneObject* root = nullptr;
    // "#2" picks the third root, and an index past the end gives null. A lone "#" is treated as a
    // name.
    if (first.size() > 1 && first[0] == '#') {
        std::size_t k = std::strtoul(std::string(first.substr(1)).c_str(), nullptr, 10);
        if (k < roots_.size()) root = roots_[k].get();
    } else {
        for (auto& r : roots_)
            if (r->name() == first) {
                root = r.get();
                break;
            }
    }
    return root ? root->findPath(rest) : nullptr;
}

std::vector<SceneObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        if (o.tag() == tag && o.activeInHierarchy() && !o.destroyed()) out.push_back(&o);
    });
    return out;
}

}  // namespace engine
