#pragma once
// The base of every component. A component belongs to one scene object and receives the
// lifecycle steps in the frame order documented on Runtime:
//   onCreate (once, when its object first becomes active in the hierarchy), onEnable (each time it
//   becomes active and enabled; right after onCreate the first time), onFirstFrame (once, before
//   its first onUpdate), onUpdate, onLateUpdate, onPhysicsStep, onTriggerBegin / Continue / End,
//   onAppPause, onDisable, onDestroy.
// Components are copied when a template is instantiated, so members must be copyable values
// (numbers, handles, asset pointers, lists). The copy constructor makes a fresh identity.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Input;
class Log;
class Random;
class Runtime;
class Scene;
class SceneObject;
class Time;
struct TypeInfo;

class Component : public Referable {
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    bool hasObject() const { return object_ != nullptr; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyPending_ || destroyedDone_; }

    // The registered type (null for unregistered classes) and its name.
    const TypeInfo* type() const;
    std::string typeName() const;
    // "Type on Path/To/Object" for messages.
    std::string describe() const;
    // Logs "Type on Path/To/Object: what" on the error log: the checked form for a missing piece.
    void logError(std::string_view what) const;

    // The run this component lives in (only valid once attached to a scene).
    Runtime& runtime() const;
    Time& time() const;
    Log& log() const;
    Input& input() const;
    Random& random() const;

    // Lookups on the own object.
    template <class T>
    T* getComponent() const;

    // Routines and delayed calls hosted by this component.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    void invoke(std::string name, double delay, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
    void invokeRepeating(std::string name, double delay, double interval, std::function<void()> fn,
                         TimeMode mode = TimeMode::Scaled);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // Destroys this component alone at the end of the frame (or now).
    void destroy();
    void destroyImmediate();

    // Lifecycle steps.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerBegin(Collider&) {}
    virtual void onTriggerContinue(Collider&) {}
    virtual void onTriggerEnd(Collider&) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // onCreate has run
    bool running_ = false;  // enabled and active: onEnable has run, onDisable not yet
    bool started_ = false;  // onFirstFrame has run
    bool destroyPending_ = false;
    bool destroyedDone_ = false;
    int runIndex_ = -1;  // slot in the scene's list of running components
    // The registry lookup hashes the class name, and probes and tools ask for it every frame.
    mutable const TypeInfo* type_ = nullptr;
};

}  // namespace engine

// SceneObject.h defines Component::getComponent once SceneObject is complete.
#include "engine/core/SceneObject.h"
