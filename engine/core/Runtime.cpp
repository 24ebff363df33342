/*
 * Runs the engine one frame at a time: each pass walks running_ and calls one callback per
 * component through guarded(), so an exception is logged and the pass carries on. Changes that
 * would disturb a pass are put off: a component that stops running leaves a null slot, deferred
 * destroys wait in queues of handles, and a scene load asked for mid-frame is only noted. The end
 * of the frame settles them in order: destroys, then the load, then compaction of the list.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Runtime* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

// Members are built in declaration order, so time_ and log_ must stay declared ahead of
// scheduler_, which is constructed from them.
Runtime::Runtime(RuntimeOptions options)
    : frameDt_(options.frameDt), random_(options.seed), scheduler_(time_, log_) {
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    active_ = std::make_unique<Scene>(*this, "", -1);
    persistent_->goLive();
    active_->goLive();
    previous_ = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    // The scenes go first because their destroy steps still call the scheduler and may look up
    // services. g_current is restored last, so current() keeps working during the teardown.
    active_->clear();
    persistent_->clear();
    scheduler_.clear();
    services_.clear();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::currentOrNull() {
    return g_current;
}

void Runtime::reportException(Component& c, const char* step, const char* what) {
    log_.error("Exception in " + std::string(step) + " of " + c.describe() + ": " + what);
}

// ---- Running components ----

void Runtime::registerRunning(Component& c) {
    c.runIndex_ = static_cast<int>(running_.size());
    running_.push_back(&c);
}

void Runtime::unregisterRunning(Component& c) {
    if (c.runIndex_ < 0) return;
    // The slot is nulled, not erased, because a callback can get here while forEachRunning is
    // walking the list by index.
    running_[static_cast<std::size_t>(c.runIndex_)] = nullptr;
    c.runIndex_ = -1;
    ++holes_;
}

// Closes the gaps without changing the order: [A, null, B] becomes [A, B] and B's runIndex_ drops
// from 2 to 1. It must not run during a pass, which relies on slots staying put.
void Runtime::compactRunning() {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < running_.size(); ++r) {
        if (!running_[r]) continue;
        running_[w] = running_[r];
        running_[w]->runIndex_ = static_cast<int>(w);
        ++w;
    }
    running_.resize(w);
    holes_ = 0;
}

template <class F>
void Runtime::forEachRunning(bool includeAppended, F&& fn) {
    // With includeAppended the size is read again each turn, so components enrolled by a callback
    // are visited in this same pass; otherwise they lie beyond n and wait. Indexing survives the
    // reallocation that enrolling can cause.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < (includeAppended ? running_.size() : n); ++i)
        if (Component* c = running_[i]) fn(*c);
}

// ---- Frame ----

void Runtime::runPhysicsSteps() {
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    // The tolerance lets a sum that rounding left just short of a step still count. With 0.05 s
    // accumulated, two steps run and 0.01 s carries over to the next frame.
    while (physicsAccumulator_ + 1e-7 >= Time::kFixedDeltaTime) {
        // With 0.30 s accumulated, eight steps use 0.16 s and the other 0.14 s is discarded. A
        // remainder shorter than one step ends the loop normally and is kept.
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // drop the backlog rather than spiral
            break;
        }
        physicsAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        time_.setInPhysicsStep(true);
        time_.advancePhysics();
        forEachRunning(false, [this](Component& c) {
            if (c.started_) guarded(c, "onPhysicsStep", [&c] { c.onPhysicsStep(); });
        });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->physicsStep();
        time_.setInPhysicsStep(false);
    }
}

void Runtime::frame(float unscaledDt) {
    inFrame_ = true;
    time_.beginFrame(unscaledDt);
    runPhysicsSteps();
    input_.beginFrame();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->inputStep();
    forEachRunning(true, [this](Component& c) {
        if (c.started_) return;
        // Set before the call, so a component whose onFirstFrame throws is not given it again and
        // still receives updates.
        c.started_ = true;
        guarded(c, "onFirstFrame", [&c] { c.onFirstFrame(); });
    });
    forEachRunning(false, [this](Component& c) {
        if (c.started_) guarded(c, "onUpdate", [&c] { c.onUpdate(); });
    });
    scheduler_.update();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->tweenStep();
    forEachRunning(false, [this](Component& c) {
        if (c.started_) guarded(c, "onLateUpdate", [&c] { c.onLateUpdate(); });
    });
    processDestroys();
    if (loadPending_) {
        // Cleared before loading, so a load requested by a callback during doLoad stays pending
        // until the end of the next frame.
        loadPending_ = false;
        doLoad(pendingLoad_, pendingIndex_);
    }
    compactRunning();
    inFrame_ = false;
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->render();
}

void Runtime::sendAppPause(bool paused) {
    appPaused_ = paused;
    // There is no started_ test here: a running component hears of the pause even before its
    // onFirstFrame.
    forEachRunning(false, [&](Component& c) { guarded(c, "onAppPause", [&] { c.onAppPause(paused); }); });
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->appPause(paused);
}

// ---- Destroys ----

void Runtime::queueDestroy(SceneObject& o) {
    destroyObjects_.emplace_back(&o);
}
void Runtime::queueDestroy(Component& c) {
    destroyComponents_.emplace_back(&c);
}

void Runtime::processDestroys() {
    // Destroy steps may queue further destroys; those run in the same pass.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Taking the queue out first leaves an empty one for destroys queued by these callbacks.
        // An entry whose target was freed in the meantime reads as null and is skipped.
        auto comps = std::exchange(destroyComponents_, {});
        for (auto& h : comps)
            if (auto* c = static_cast<Component*>(h.raw())) c->destroyImmediate();
        auto objs = std::exchange(destroyObjects_, {});
        for (auto& h : objs)
            if (auto* o = static_cast<SceneObject*>(h.raw())) o->destroyImmediate();
    }
}

// ---- Scenes ----

bool Runtime::loadScene(std::string_view name) {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it == buildList_.end()) {
        lastLoadError_ = "Scene '" + std::string(name) + "' is not in the build list";
        log_.error(lastLoadError_);
        return false;
    }
    int index = static_cast<int>(it - buildList_.begin());
    // True here means only that the load is queued; its outcome shows later in lastLoadError_. A
    // second request in the same frame replaces the first.
    if (inFrame_) {
        loadPending_ = true;
        pendingLoad_ = std::string(name);
        pendingIndex_ = index;
        return true;
    }
    doLoad(std::string(name), index);
    return lastLoadError_.empty();
}

bool Runtime::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        lastLoadError_ = "Scene index " + std::to_string(buildIndex) + " is out of the build list (" +
                         std::to_string(sceneCountInBuild()) + " scenes)";
        log_.error(lastLoadError_);
        return false;
    }
    return loadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void Runtime::doLoad(const std::string& name, int index) {
    lastLoadError_.clear();
    auto next = std::make_unique<Scene>(*this, name, index);
    if (source_) {
        std::string error;
        // The new scene is filled before the old one is touched, so a failure can return with
        // active_ unchanged. With no source set, an empty scene is loaded.
        if (!source_->populate(*next, error)) {
            lastLoadError_ = "Scene '" + name + "' did not load: " + error;
            log_.error(lastLoadError_);
            return;
        }
    }
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->sceneUnloading(*active_);
    active_->clear();
    processDestroys();
    active_ = std::move(next);
    // active_ is switched first, so onCreate callbacks that ask for activeScene() get the scene
    // they belong to.
    active_->goLive();
    for (std::size_t i = 0; i < services_.size(); ++i) services_[i].service->sceneLoaded(*active_);
}

void Runtime::keepAcrossLoads(SceneObject& root) {
    if (root.parent()) {
        root.logError("only root objects can be kept across scene loads");
        return;
    }
    if (root.scene() == persistent_.get()) return;
    std::unique_ptr<SceneObject> self;
    root.detachFromParent(self);
    // self stays null for an object that no scene owns, and then nothing moves.
    if (self) persistent_->adoptRoot(std::move(self));
}

}  // namespace engine
