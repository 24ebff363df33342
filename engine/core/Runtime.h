#pragma once
// One run of the engine: clocks, input, log, random generator, scheduler, services, the scene
// build list and the loaded scenes, and the frame loop.
//
// A frame, in order:
//   1. the physics steps that are due (fixed 0.02 s of scaled time each, at most 8 per frame):
//      components' onPhysicsStep, then each service's physicsStep (simulation, trigger callbacks);
//   2. input for this frame (then services' inputStep, where the UI hit-tests the pointer);
//   3. onFirstFrame of running components that have not had it (including ones enabled by it);
//   4. onUpdate of components that have had their first frame;
//   5. routines and delayed calls;
//   6. tweens (services' tweenStep);
//   7. onLateUpdate;
//   8. deferred destroys, then a scene load requested during the frame;
//   9. render (services' render).
// Components enabled during steps 4–7 get onFirstFrame at the next frame's step 3.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

namespace engine {

// Builds a scene's objects from content, by the scene's name. Returns false (with the reason)
// when the scene cannot be built; the previous scene then stays.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool populate(Scene& scene, std::string& error) = 0;
};

struct RuntimeOptions {
    std::uint32_t seed = 1;
    float frameDt = 1.0f / 60.0f;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The run the calling code lives in (the most recently created one still alive).
    static Runtime& current();
    static Runtime* currentOrNull();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    float frameDt() const { return frameDt_; }
    void setFrameDt(float dt) { frameDt_ = dt; }

    // Scenes.
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuild() const { return static_cast<int>(buildList_.size()); }
    void setSceneSource(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
    // Replaces the active scene. During a frame the load happens at the end of the frame.
    // Returns false (and logs) when the name is not in the build list.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // The last load's failure, empty when it succeeded.
    const std::string& lastLoadError() const { return lastLoadError_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object into the scene that survives loads.
    void keepAcrossLoads(SceneObject& root);

    // Frames.
    void frame() { frame(frameDt_); }
    void frame(float unscaledDt);
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    bool inFrame() const { return inFrame_; }
    // The app goes to the background (true) or comes back (false).
    void sendAppPause(bool paused);
    bool appPaused() const { return appPaused_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Services, found by their exact type.
    template <class T>
    T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        services_.push_back({typeid(T), std::move(s)});
        return ref;
    }
    template <class T, class... A>
    T& emplaceService(A&&... args) {
        return addService(std::make_unique<T>(std::forward<A>(args)...));
    }
    template <class T>
    T* service() const {
        for (auto& e : services_)
            if (e.type == typeid(T)) return static_cast<T*>(e.service.get());
        return nullptr;
    }

    // Runs a component's step, reporting an exception on the error log instead of stopping.
    template <class F>
    void guarded(Component& c, const char* step, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportException(c, step, e.what());
        } catch (...) {
            reportException(c, step, "unknown exception");
        }
    }

    std::size_t runningCount() const { return running_.size() - holes_; }

  private:
    // The run's bookkeeping is the engine's own: scene objects and components enrol and leave the
    // running list and queue deferred destroys; game code goes through their public calls.
    friend class Component;
    friend class SceneObject;
    void registerRunning(Component& c);
    void unregisterRunning(Component& c);
    void queueDestroy(SceneObject& o);
    void queueDestroy(Component& c);

    void reportException(Component& c, const char* step, const char* what);
    void runPhysicsSteps();
    template <class F>
    void forEachRunning(bool includeAppended, F&& fn);
    void processDestroys();
    void compactRunning();
    void doLoad(const std::string& name, int index);

    float frameDt_;
    Time time_;
    Input input_;
    Log log_;
    Random random_;
    Scheduler scheduler_;
    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    std::vector<ServiceEntry> services_;
    std::vector<std::string> buildList_;
    std::shared_ptr<SceneSource> source_;
    std::unique_ptr<Scene> persistent_, active_;
    std::vector<Component*> running_;
    std::size_t holes_ = 0;
    std::vector<HandleBase> destroyObjects_, destroyComponents_;
    bool loadPending_ = false;
    std::string pendingLoad_;
    int pendingIndex_ = -1;
    std::string lastLoadError_;
    double physicsAccumulator_ = 0;
    bool inFrame_ = false, appPaused_ = false, quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
