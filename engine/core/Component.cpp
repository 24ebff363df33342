/*
 * Implements what components share: activation flags, type naming, access to run services and
 * destruction. Services are reached through the owning object's scene, and routines and delayed
 * calls are filed in the scheduler under this component as host. Destruction is either queued with
 * the runtime or carried out by the owning object.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Only the enabled flag carries over. The object link, lifecycle flags and run slot keep their
// defaults, so a copy of a running component starts out unattached and not yet created.
Component::Component(const Component& other) : Referable(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an object that is not live, only the flag changes.
    if (object_ && object_->live()) object_->refreshActivation();
}

bool Component::isActiveAndEnabled() const {
    // Can differ from enabled(): an enabled component on an inactive object is not running.
    return running_;
}

const TypeInfo* Component::type() const {
    // A failed lookup stays null and is retried on the next call. Calling this from a base
    // constructor would cache the base's type, since typeid sees only the part built so far.
    if (!type_) type_ = TypeRegistry::instance().find(typeid(*this));
    return type_;
}

std::string Component::typeName() const {
    if (const TypeInfo* t = type()) return t->name;
    return typeNameOf(typeid(*this));
}

std::string Component::describe() const {
    return typeName() + " on " + (object_ ? object_->path() : std::string("(no object)"));
}

void Component::logError(std::string_view what) const {
    log().error(describe() + ": " + std::string(what));
}

Runtime& Component::runtime() const {
    if (object_ && object_->scene()) return object_->scene()->runtime();
    return Runtime::current();
}
Time& Component::time() const {
    return runtime().time();
}
Log& Component::log() const {
    return runtime().log();
}
Input& Component::input() const {
    return runtime().input();
}
Random& Component::random() const {
    return runtime().random();
}

RoutineId Component::startRoutine(Routine routine) {
    return runtime().scheduler().start(this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    runtime().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    runtime().scheduler().stopAll(this);
}

void Component::invoke(std::string name, double delay, std::function<void()> fn, TimeMode mode) {
    runtime().scheduler().invoke(this, std::move(name), delay, 0, mode, std::move(fn));
}
void Component::invokeRepeating(std::string name, double delay, double interval, std::function<void()> fn,
                                TimeMode mode) {
    runtime().scheduler().invoke(this, std::move(name), delay, interval, mode, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
    runtime().scheduler().cancelInvoke(this, name);
}
void Component::cancelAllInvokes() {
    runtime().scheduler().cancelAllInvokes(this);
}
bool Component::isInvoking(std::string_view name) const {
    return runtime().scheduler().isInvoking(this, name);
}

void Component::destroy() {
    if (destroyed()) return;
    // With no live object there is no queueing; without any object, the call has no effect.
    if (!object_ || !object_->live()) {
        destroyImmediate();
        return;
    }
    destroyPending_ = true;
    runtime().queueDestroy(*this);
}

void Component::destroyImmediate() {
    // Tests only the finished flag, so a component already queued by destroy() can still be
    // destroyed now.
    if (destroyedDone_) return;
    if (object_) object_->destroyComponent(this);
}

}  // namespace engine
