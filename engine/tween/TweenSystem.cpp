/*
 * Creates tweens as pooled records and steps them through delay, plays, loops and completion.
 * `create` takes a record from the free list and appends its index to `order_`; `advance` walks
 * that list, handling mid-play tweens itself and passing the rest to `update`, which calls `begin`
 * when the delay has run out and `finish` at the end of the last play. Values are written through
 * `apply` or, for plain floats, `applyFloat`. Stopping a tween marks its record Dead, and `sweep`
 * recycles it after the step, so callbacks may create or stop tweens while a step runs.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenShapes.h"

namespace engine {

using tweendetail::Channel;
using tweendetail::Kind;
using tweendetail::State;
using tweendetail::TargetKind;
using tweendetail::Values;

namespace {

Vec3 toVec3(const Values& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
Values fromVec3(Vec3 a) {
    return {{a.x, a.y, a.z, 0}};
}

// Euclidean length over the first `dims` floats, which `begin` divides by the speed of a
// speed-based tween.
float distance(const Values& a, const Values& b, int dims) {
    float sum = 0;
    for (int i = 0; i < dims; ++i) sum += (b.v[i] - a.v[i]) * (b.v[i] - a.v[i]);
    return std::sqrt(sum);
}

// An axis value of 2 becomes mask 4, matching the bit layout of `axes`.
std::uint8_t axisBit(Axis a) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(a));
}

// Recovers V from std::function<void(V)>, so that `applyValue` can pick the matching ValueTraits
// from the setter's type.
template <class F>
struct SetterArg;
template <class V>
struct SetterArg<std::function<void(V)>> {
    using type = V;
};

}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime) {}
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::of(Runtime& runtime) {
    if (TweenSystem* s = runtime.service<TweenSystem>()) return *s;
    return runtime.emplaceService<TweenSystem>(runtime);
}

// The cast is unchecked, so the target must be alive and a SceneObject. `advance`, `update` and
// `kill` test `targetGone` first; transform tweens are created on an object and `retarget` refuses
// to rebind them.
SceneObject& TweenSystem::objectOf(const Slot& s) {
    return *static_cast<SceneObject*>(s.liveness->target);
}

// ---- Pool ----

void TweenSystem::grow() {
    const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Chunk>());
    const std::size_t capacity = chunks_.size() * kChunkSize;
    // An index sits at most once in each list, so with the full capacity reserved here `create`
    // and `sweep` can append without allocating.
    free_.reserve(capacity);
    order_.reserve(capacity);
    // Pushed highest first, so that taking from the back hands out the lowest index of the new
    // chunk first.
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
}

// A stale handle fails in one of three ways: its index lies outside the pool, the record is no
// longer live, or the serial differs because the record has been reused.
TweenSystem::Slot* TweenSystem::find(std::uint32_t index, std::uint64_t serial) {
    if (index >= chunks_.size() * kChunkSize) return nullptr;
    Slot& s = slot(index);
    return s.live() && cold(s).serial == serial ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::find(std::uint32_t index, std::uint64_t serial) const {
    return const_cast<TweenSystem*>(this)->find(index, serial);
}

// The cold part owns the token and the hot part holds a raw pointer to it, so stepping can test
// the target without touching the cold record. The dynamic_casts run once here, which lets
// `targetGone` use a static_cast on each step.
void TweenSystem::bindTarget(Slot& s, const Referable* target) {
    SlotCold& c = cold(s);
    c.target = target;
    c.token = target ? target->lifetimeToken() : nullptr;
    s.liveness = c.token.get();
    if (!target)
        s.targetKind = TargetKind::None;
    else if (dynamic_cast<const SceneObject*>(target))
        s.targetKind = TargetKind::Object;
    else if (dynamic_cast<const Component*>(target))
        s.targetKind = TargetKind::Component;
    else
        s.targetKind = TargetKind::Other;
}

// Transform kinds are refused because `objectOf` casts their target to SceneObject without a
// check, and a component or other target would break that.
void TweenSystem::retarget(Slot& s, const Referable& target) {
    if (s.kind != Kind::Value) {
        runtime_.log().error("A transform tween stays bound to the object it moves; setTarget is ignored");
        return;
    }
    bindTarget(s, &target);
}

// The serial is new for each tween even when the record is reused, so handles to the former tween
// stop matching. A tween starts out Waiting even without a delay, and its start value is read
// later by `begin`, not here.
Tween TweenSystem::create(Kind kind, const Referable* target, float duration) {
    if (free_.empty()) grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Slot& s = slot(index);
    s = Slot{};
    s.index = index;
    SlotCold& c = cold(s);
    c = SlotCold{};
    c.serial = nextSerial_++;
    s.state = State::Waiting;
    s.kind = kind;
    // Negative, infinite and NaN durations become 0. For a speed-based tween this number is a
    // speed until `begin` converts it.
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    bindTarget(s, target);
    order_.push_back(index);
    ++live_;
    return Tween(this, index, c.serial);
}

Tween TweenSystem::makeTransform(Kind kind, SceneObject& object, Channel channel, Vec3 end, float duration) {
    Tween t = create(kind, &object, duration);
    Slot& s = slot(t.index_);
    s.channel = channel;
    // Depending on the kind this is an end value, a relative change, Euler angles, a punch or a
    // shake strength, so it stays as given until `begin` or `apply` interprets it.
    cold(s).end = fromVec3(end);
    return t;
}

Tween TweenSystem::makeValue(const Referable* target, tweendetail::Getter getter, tweendetail::Setter setter,
                             Values end, int dims, float duration) {
    Tween t = create(Kind::Value, target, duration);
    Slot& s = slot(t.index_);
    SlotCold& c = cold(s);
    c.getter = std::move(getter);
    s.setter = std::move(setter);
    c.end = end;
    // Must agree with the type the getter and setter work on, since it bounds the floats that
    // `begin` and `applyValue` compute.
    s.dims = static_cast<std::uint8_t>(dims);
    return t;
}

// ---- Kinds ----

Tween TweenSystem::move(SceneObject& object, Vec3 to, float duration, Space space) {
    return makeTransform(Kind::Move, object,
                         space == Space::World ? Channel::Position : Channel::LocalPosition, to, duration);
}

Tween TweenSystem::moveAxis(SceneObject& object, Axis axis, float to, float duration, Space space) {
    Vec3 end;
    // The other two components of `end` do not matter: the `axes` mask set below keeps `begin`
    // from reading them.
    end[static_cast<int>(axis)] = to;
    Tween t = move(object, end, duration, space);
    slot(t.index_).axes = axisBit(axis);
    return t;
}

Tween TweenSystem::rotate(SceneObject& object, Vec3 eulerTo, float duration, Space space, RotateMode mode) {
    Tween t =
        makeTransform(Kind::Rotate, object,
                      space == Space::World ? Channel::Rotation : Channel::LocalRotation, eulerTo, duration);
    cold(slot(t.index_)).shortestRotation = mode == RotateMode::Shortest;
    return t;
}

Tween TweenSystem::scale(SceneObject& object, Vec3 to, float duration) {
    return makeTransform(Kind::Scale, object, Channel::Scale, to, duration);
}

Tween TweenSystem::scale(SceneObject& object, float uniformTo, float duration) {
    return scale(object, Vec3{uniformTo, uniformTo, uniformTo}, duration);
}

Tween TweenSystem::scaleAxis(SceneObject& object, Axis axis, float to, float duration) {
    Vec3 end;
    end[static_cast<int>(axis)] = to;
    Tween t = scale(object, end, duration);
    slot(t.index_).axes = axisBit(axis);
    return t;
}

Tween TweenSystem::floatTween(float from, float to, float duration, std::function<void(float)> update) {
    Tween t = makeValue(
        nullptr, {}, tweendetail::Setter(std::in_place_type<std::function<void(float)>>, std::move(update)),
        tweendetail::ValueTraits<float>::pack(to), 1, duration);
    Slot& s = slot(t.index_);
    s.from = tweendetail::ValueTraits<float>::pack(from);
    // Makes `begin` keep the start value stored above instead of calling a getter.
    cold(s).hasFrom = true;
    return t;
}

Tween TweenSystem::makePunch(SceneObject& object, Channel channel, Vec3 punch, float duration, int vibrato,
                             float elasticity) {
    Tween t = makeTransform(Kind::Punch, object, channel, punch, duration);
    SlotCold& c = cold(slot(t.index_));
    // The lower bound gives a punch at least one oscillation, whatever the caller passes.
    c.vibrato = std::max(1, vibrato);
    c.elasticity = mathf::clamp01(elasticity);
    return t;
}

Tween TweenSystem::punchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato,
                                 float elasticity) {
    return makePunch(object, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween TweenSystem::punchScale(SceneObject& object, Vec3 punch, float duration, int vibrato,
                              float elasticity) {
    return makePunch(object, Channel::Scale, punch, duration, vibrato, elasticity);
}
Tween TweenSystem::punchRotation(SceneObject& object, Vec3 punch, float duration, int vibrato,
                                 float elasticity) {
    return makePunch(object, Channel::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween TweenSystem::makeShake(SceneObject& object, Channel channel, float duration, Vec3 strength, int vibrato,
                             float randomness, bool fadeOut) {
    Tween t = makeTransform(Kind::Shake, object, channel, strength, duration);
    SlotCold& c = cold(slot(t.index_));
    // At least one jolt. `shakeOffset` divides by vibrato + 1, which would be zero for a vibrato
    // of -1.
    c.vibrato = std::max(1, vibrato);
    c.randomness = randomness;
    c.fadeOut = fadeOut;
    return t;
}

Tween TweenSystem::shakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return makeShake(object, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenSystem::shakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return makeShake(object, Channel::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenSystem::shakeScale(SceneObject& object, float duration, Vec3 strength, int vibrato,
                              float randomness, bool fadeOut) {
    return makeShake(object, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenSystem::jump(SceneObject& object, Vec3 to, float power, int jumps, float duration) {
    // A jump works on the world position, so the height that `apply` adds to y is along the
    // world's y axis.
    Tween t = makeTransform(Kind::Jump, object, Channel::Position, to, duration);
    SlotCold& c = cold(slot(t.index_));
    c.jumpPower = power;
    c.jumps = std::max(1, jumps);
    return t;
}

// ---- Stopping ----

bool TweenSystem::isOf(const Slot& s, const Referable& target) const {
    // The token is compared as well as the address, because another object may later be created
    // where a lost target was. For a tween without a target the address test fails first, so the
    // null `liveness` is not dereferenced.
    return s.live() && cold(s).target == &target && s.liveness->target == &target;
}

int TweenSystem::killTweensOf(const Referable& target, bool complete) {
    // Tweens made by the completions below have later serials and are left alone.
    const std::uint64_t existing = nextSerial_;
    int count = 0;
    // Goes by index and rereads the size, because completion callbacks may append to `order_`.
    // Entries keep their places meanwhile, since `retire` leaves the list alone.
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Slot& s = slot(order_[k]);
        if (!isOf(s, target) || cold(s).serial >= existing) continue;
        kill(s, complete);
        ++count;
    }
    return count;
}

int TweenSystem::killAll(bool complete) {
    // Without this limit the loop would not end if each completion created another tween.
    const std::uint64_t existing = nextSerial_;
    int count = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Slot& s = slot(order_[k]);
        if (!s.live() || cold(s).serial >= existing) continue;
        kill(s, complete);
        ++count;
    }
    return count;
}

// `fn` must not create tweens: the loop holds iterators into `order_`, and an append that
// reallocates would invalidate them.
void TweenSystem::forEachTweenOf(const Referable& target,
                                 const std::function<void(const TweenState&)>& fn) const {
    // Indexed by Kind, so the names must follow the order of that enum.
    static constexpr const char* kKinds[] = {"value", "move", "scale", "rotate", "punch", "shake", "jump"};
    for (std::uint32_t i : order_) {
        const Slot& s = slot(i);
        if (!isOf(s, target)) continue;
        fn({kKinds[static_cast<int>(s.kind)], s.state == tweendetail::State::Waiting, s.elapsed, s.duration,
            s.delay, s.loops, s.loopsDone, s.unscaled});
    }
}

int TweenSystem::activeCountOf(const Referable& target) const {
    int count = 0;
    for (std::uint32_t i : order_)
        if (isOf(slot(i), target)) ++count;
    return count;
}

// Without completion the tween just stops where it is. With completion it jumps to its end and
// runs its callbacks, unless its target has gone. The `finishing` test stops a callback run by
// `finish` from completing the same tween again.
void TweenSystem::kill(Slot& s, bool withCompletion) {
    if (!s.live() || (withCompletion && s.finishing)) return;
    if (!withCompletion || targetGone(s)) {
        retire(s);
        return;
    }
    // A tween still in its delay has no start or end worked out, so `begin` must run before
    // `finish` can write the last value. It fails if the getter throws or stops the tween.
    if (s.state == State::Waiting) {
        if (!begin(s)) return;
        s.state = State::Running;
    }
    // With 2 Yoyo loops this makes loopsDone 1, a backward play, so the tween ends on its start
    // value. An endless tween ends with the play it is in.
    if (s.loops > 0) s.loopsDone = s.loops - 1;  // land where the last play would end
    finish(s);
}

// A retired record keeps its callbacks until the sweep after the step: one of them may be running.
void TweenSystem::retire(Slot& s) {
    // Keeps `live_` from being lowered twice, as when onComplete throws after `complete` has
    // already retired the tween.
    if (!s.live()) return;
    s.state = State::Dead;
    --live_;
    retiredPending_ = true;
}

void TweenSystem::complete(Slot& s) {
    // Retiring first means the callback finds its tween already over, and killing it from there
    // does nothing.
    retire(s);
    SlotCold& c = cold(s);
    // The local owns the callback while it runs, independently of the record.
    std::function<void()> fn = std::move(c.onComplete);
    c.onComplete = nullptr;
    if (!fn) return;
    try {
        fn();
    } catch (...) {
        reportCallbackError(s, "onComplete");
    }
}

// Compacts `order_` in place and keeps the survivors in creation order. With [4, 7, 9] and 7 dead,
// 9 moves to the second place and 7 joins the free list.
void TweenSystem::sweep() {
    if (!retiredPending_) return;
    retiredPending_ = false;
    std::size_t w = 0;
    for (std::uint32_t index : order_) {
        Slot& s = slot(index);
        if (s.state != State::Dead) {
            order_[w++] = index;
            continue;
        }
        SlotCold& c = cold(s);
        // Clearing the callbacks and the token releases what they hold now, not when the record is
        // next used.
        s.setter = {};
        s.liveness = nullptr;
        s.state = State::Free;
        c.getter = {};
        c.onUpdate = nullptr;
        c.onComplete = nullptr;
        c.token.reset();
        c.target = nullptr;
        free_.push_back(index);
    }
    order_.resize(w);
}

// ---- Stepping ----

void TweenSystem::tweenStep() {
    advance(runtime_.time().deltaTime(), runtime_.time().unscaledDeltaTime());
}

// The float value tween, the most common kind, without the general dispatch.
inline bool TweenSystem::applyFloat(Slot& s, float e) {
    // Callers have checked that the setter holds alternative 1, the float function; otherwise
    // get_if would give null. An empty function counts as written, so the tween runs on.
    auto& f = *std::get_if<1>(&s.setter);
    if (!f) return true;
    const float v = e >= 1 ? s.to.v[0] : s.from.v[0] + (s.to.v[0] - s.from.v[0]) * e;
    try {
        f(v);
    } catch (...) {
        reportCallbackError(s, "setter");
        return false;
    }
    // The setter may have stopped its own tween; false then keeps the caller from running
    // onUpdate.
    return s.live();
}

inline float TweenSystem::loopProgress(const Slot& s, float t) const {
    // Yoyo plays with an odd `loopsDone` run backwards: t = 0.25 becomes 0.75. Easing is applied
    // after the flip, so an eased way back retraces the way out.
    const bool backwards = s.loopType == LoopType::Yoyo && (s.loopsDone % 2 == 1);
    return backwards ? 1.0f - t : t;
}

void TweenSystem::advance(float scaledDt, float unscaledDt) {
    // Tweens made by callbacks during the step are appended beyond `n` and start next step.
    const std::size_t n = order_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Slot& s = slot(order_[k]);
        if (!s.live()) continue;
        const float dt = (s.unscaled ? unscaledDt : scaledDt) * s.timeScale;
        // The sum is tested without being stored, because `update` adds `dt` itself in the other
        // branch. Tweens without a target skip the call to `targetGone`.
        if (s.state == State::Running && s.elapsed + dt < s.duration &&
            (s.targetKind == TargetKind::None || !targetGone(s))) {
            // The common case: inside a play, with no delay, loop end or completion to handle.
            s.elapsed += dt;
            // Running implies that `begin` has set `inverseDuration`, which saves a division per
            // tween and step.
            const float p = loopProgress(s, s.elapsed * s.inverseDuration);
            const bool wrote = s.kind == Kind::Value && s.setter.index() == 1
                                   ? applyFloat(s, evaluateEase(s.ease, p))
                                   : apply(s, p);
            if (wrote && s.hasUpdate) runUpdate(s);
        } else {
            update(s, dt);
        }
    }
    sweep();
}

// A target is gone when its token has been cleared or, for objects and components, as soon as it
// reports itself destroyed, even if it still exists in memory. The casts rely on the `targetKind`
// that `bindTarget` chose.
bool TweenSystem::targetGone(const Slot& s) const {
    switch (s.targetKind) {
        case TargetKind::None:
            return false;
        case TargetKind::Object:
            return !s.liveness->target || static_cast<const SceneObject*>(s.liveness->target)->destroyed();
        case TargetKind::Component:
            return !s.liveness->target || static_cast<const Component*>(s.liveness->target)->destroyed();
        case TargetKind::Other:
            return !s.liveness->target;
    }
    return false;
}

// Runs user code on behalf of a tween. False means the tween is over, because the callback threw
// or stopped it, and the caller must go no further with it.
template <class F>
bool TweenSystem::guarded(Slot& s, std::string_view what, F&& fn) {
    try {
        fn();
    } catch (...) {
        reportCallbackError(s, what);
        return false;
    }
    return s.live();
}

// Called from a catch block: names the exception on the error log and stops the tween.
void TweenSystem::reportCallbackError(Slot& s, std::string_view what) {
    std::string reason = "unknown exception";
    try {
        // Rethrows the exception being handled to learn its type. With none being handled this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    runtime_.log().error("Exception in tween " + std::string(what) + ": " + reason);
    retire(s);
}

// Callers check `hasUpdate` first: calling an empty std::function throws, which would stop the
// tween.
bool TweenSystem::runUpdate(Slot& s) {
    return guarded(s, "onUpdate", [&c = cold(s)] { c.onUpdate(); });
}

// Delays, loop ends, completion and lost targets; `dt` already carries the tween's time scale.
void TweenSystem::update(Slot& s, float dt) {
    if (targetGone(s)) {
        retire(s);
        return;
    }
    if (s.state == State::Waiting) {
        s.delay -= dt;
        if (s.delay > 0) return;
        // Time left over from the delay goes into the first play. With a delay of 0.1 and a dt of
        // 0.25, the play starts 0.15 in.
        dt = -s.delay;
        s.delay = 0;
        if (!begin(s)) return;
        s.state = State::Running;
    }
    s.elapsed += dt;
    // One long step may cross several plays. With duration 1, 3 loops and elapsed 2.5, two passes
    // leave elapsed 0.5 and loopsDone 2, and the third play goes on from there; at elapsed 3.5 the
    // third pass finishes the tween. The plays passed over do not write their end values. For a
    // zero duration the condition would hold for ever without the break.
    while (s.elapsed >= s.duration) {
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
            finish(s);
            return;
        }
        s.elapsed = s.duration > 0 ? s.elapsed - s.duration : 0;
        ++s.loopsDone;
        restartLoop(s);
        if (s.duration <= 0) break;  // an endless zero-length tween plays once per step
    }
    const float t = s.duration > 0 ? s.elapsed / s.duration : 1.0f;
    if (apply(s, loopProgress(s, t)) && s.hasUpdate) runUpdate(s);
}

void TweenSystem::finish(Slot& s) {
    // Set before any callback runs, so that a completing `kill` from the setter or onUpdate
    // returns at once instead of recursing into `finish`.
    s.finishing = true;
    // Progress 1 goes through `loopProgress`, so a tween whose last play runs backwards ends on
    // its start. If the setter or onUpdate stops the tween, onComplete is not run.
    if (!apply(s, loopProgress(s, 1.0f))) return;
    if (s.hasUpdate && !runUpdate(s)) return;
    if (s.live()) complete(s);
}

void TweenSystem::restartLoop(Slot& s) {
    // `shakeDirection` is kept, so the first jolt of the next play turns away from the last one
    // drawn.
    if (s.kind == Kind::Shake) cold(s).shakeSegment = -1;  // the first jolt is drawn at the first value
}

// Reads the start value (after the delay) and works out the end and, for speed-based tweens,
// the duration. False when the tween stopped on the way.
bool TweenSystem::begin(Slot& s) {
    SlotCold& c = cold(s);
    switch (s.kind) {
        case Kind::Value: {
            // A start value given up front is used as it is; otherwise the getter runs, and it may
            // throw or stop the tween.
            if (!c.hasFrom && !guarded(s, "getter", [&] { readValue(s); })) return false;
            s.to = c.end;
            if (c.relative)
                for (int i = 0; i < s.dims; ++i) s.to.v[i] = s.from.v[i] + c.end.v[i];
            break;
        }
        case Kind::Move:
        case Kind::Scale: {
            SceneObject& o = objectOf(s);
            Vec3 cur = s.channel == Channel::Position        ? o.position()
                       : s.channel == Channel::LocalPosition ? o.localPosition()
                                                             : o.localScale();
            // Axes outside the mask keep the current value as both start and end, so they add
            // nothing to the distance of a speed-based move.
            Vec3 to = cur, end = toVec3(c.end);
            for (int a = 0; a < 3; ++a)
                if (s.axes & (1u << a)) to[a] = c.relative ? cur[a] + end[a] : end[a];
            s.from = fromVec3(cur);
            s.to = fromVec3(to);
            break;
        }
        case Kind::Rotate: {
            SceneObject& o = objectOf(s);
            c.fromRotation = s.channel == Channel::Rotation ? o.rotation() : o.localRotation();
            Vec3 fromEuler = c.fromRotation.eulerAngles(), end = toVec3(c.end);
            // The end angles are kept as numbers as well as a quaternion, because a quaternion
            // cannot tell a full turn from none.
            Vec3 toEuler = c.relative ? fromEuler + end : end;
            s.from = fromVec3(fromEuler);
            s.to = fromVec3(toEuler);
            c.toRotation = Quat::euler(toEuler);
            break;
        }
        case Kind::Punch:
        case Kind::Shake: {
            SceneObject& o = objectOf(s);
            c.fromRotation = o.localRotation();
            s.from = fromVec3(s.channel == Channel::Scale ? o.localScale() : o.localPosition());
            // With a zero direction `shakeDirection` draws the first jolt at random.
            c.shakeDirection = Vec3{};
            restartLoop(s);
            break;
        }
        case Kind::Jump: {
            Vec3 cur = objectOf(s).position(), end = toVec3(c.end);
            s.from = fromVec3(cur);
            s.to = fromVec3(c.relative ? cur + end : end);
            break;
        }
    }
    // Up to here `duration` holds a speed: a distance of 10 at speed 5 becomes a duration of 2. A
    // shortest rotation is measured by its arc, others by the difference of their Euler angles,
    // and a jump along the straight line without its height. A speed of 0 gives a zero-length
    // tween.
    if (c.speedBased && s.kind != Kind::Punch && s.kind != Kind::Shake) {
        const bool arc = s.kind == Kind::Rotate && c.shortestRotation;
        const float dist = arc ? Quat::angle(c.fromRotation, c.toRotation)
                               : distance(s.from, s.to, s.kind == Kind::Value ? s.dims : 3);
        s.duration = s.duration > 0 ? dist / s.duration : 0.0f;
    }
    // Has to follow the speed conversion, which changes the duration.
    s.inverseDuration = s.duration > 0 ? 1.0f / s.duration : 0.0f;
    return true;
}

void TweenSystem::readValue(Slot& s) {
    std::visit(
        [&s](auto& get) {
            using G = std::decay_t<decltype(get)>;
            if constexpr (!std::is_same_v<G, std::monostate>) {
                using V = std::decay_t<decltype(get())>;
                // An empty getter leaves `from` as it was, which is zero in a new record.
                if (get) s.from = tweendetail::ValueTraits<V>::pack(get());
            }
        },
        cold(s).getter);
}

// Takes progress before easing. Punch and shake use it as it is, since they bring their own curve.
// False means that a setter threw or the tween was stopped; the transform kinds return true.
bool TweenSystem::apply(Slot& s, float progress) {
    switch (s.kind) {
        case Kind::Value:
            return applyValue(s, evaluateEase(s.ease, progress));
        case Kind::Move:
        case Kind::Scale:
            applyTransform(s, Vec3::lerp(toVec3(s.from), toVec3(s.to), evaluateEase(s.ease, progress)));
            return true;
        case Kind::Rotate:
            applyRotation(s, progress);
            return true;
        case Kind::Punch: {
            const SlotCold& c = cold(s);
            applyOffset(s, toVec3(c.end) * tweenshape::punch(progress, c.vibrato, c.elasticity));
            return true;
        }
        case Kind::Shake:
            applyOffset(s, shakeOffset(s, progress));
            return true;
        case Kind::Jump: {
            const SlotCold& c = cold(s);
            Vec3 p = Vec3::lerp(toVec3(s.from), toVec3(s.to), evaluateEase(s.ease, progress));
            // The ease shapes the travel but not the hops, which stay evenly spaced in time. With
            // power 2 and 2 jumps, progress 0.25 is the top of the first hop and adds 2.
            p.y += c.jumpPower * tweenshape::jump(progress, c.jumps);
            objectOf(s).setPosition(progress >= 1 ? toVec3(s.to) : p);
            return true;
        }
    }
    return true;
}

bool TweenSystem::applyValue(Slot& s, float e) {
    if (s.setter.index() == 1) return applyFloat(s, e);
    // The general path for Vec2, Vec3 and Color. The visitor unpacks `v` into the type the stored
    // setter takes, and an empty setter is passed over.
    Values v;
    for (int i = 0; i < s.dims; ++i) v.v[i] = s.from.v[i] + (s.to.v[i] - s.from.v[i]) * e;
    if (e >= 1) v = s.to;
    return guarded(s, "setter", [&] {
        std::visit(
            [&v](auto& set) {
                using S = std::decay_t<decltype(set)>;
                if constexpr (!std::is_same_v<S, std::monostate>) {
                    using V = typename SetterArg<S>::type;
                    if (set) set(tweendetail::ValueTraits<V>::unpack(v));
                }
            },
            s.setter);
    });
}

// Writes the tweened axes of a move or scale, leaving the others to whoever else moves them.
void TweenSystem::applyTransform(Slot& s, Vec3 v) {
    SceneObject& o = objectOf(s);
    // A partial mask rereads the current value on each write, so changes made elsewhere to the
    // other axes survive. With all three axes tweened the read is not needed.
    Vec3 cur = s.axes == 7                           ? v
               : s.channel == Channel::Position      ? o.position()
               : s.channel == Channel::LocalPosition ? o.localPosition()
                                                     : o.localScale();
    for (int a = 0; a < 3; ++a)
        if (s.axes & (1u << a)) cur[a] = v[a];
    if (s.channel == Channel::Position)
        o.setPosition(cur);
    else if (s.channel == Channel::LocalPosition)
        o.setLocalPosition(cur);
    else
        o.setLocalScale(cur);
}

void TweenSystem::applyRotation(Slot& s, float progress) {
    const SlotCold& c = cold(s);
    const float e = evaluateEase(s.ease, progress);
    // Slerp takes the short arc, while interpolating the angles follows them as numbers: going
    // from 0 to two full turns really spins twice, though start and end are the same orientation.
    Quat q = c.shortestRotation ? Quat::slerp(c.fromRotation, c.toRotation, e)
                                : Quat::euler(Vec3::lerp(toVec3(s.from), toVec3(s.to), e));
    // The ends are written from the stored values, so the object lands on them without
    // interpolation error or a trip through Euler angles.
    if (progress >= 1) q = c.shortestRotation ? c.toRotation : Quat::euler(toVec3(s.to));
    if (progress <= 0) q = c.fromRotation;
    if (s.channel == Channel::Rotation)
        objectOf(s).setRotation(q);
    else
        objectOf(s).setLocalRotation(q);
}

// Offsets are added to the value read by `begin`, not to the current one, so they do not pile up
// from step to step. Other changes to the same channel are overwritten while the tween runs.
void TweenSystem::applyOffset(Slot& s, Vec3 offset) {
    SceneObject& o = objectOf(s);
    const Vec3 start = toVec3(s.from);
    switch (s.channel) {
        case Channel::LocalPosition:
            o.setLocalPosition(start + offset);
            break;
        case Channel::Scale:
            o.setLocalScale(start + offset);
            break;
        default: {
            const Quat from = cold(s).fromRotation;
            // A zero offset restores the stored rotation itself, without the rounding of a
            // multiplication.
            o.setLocalRotation(offset == Vec3{} ? from : from * Quat::euler(offset));
            break;
        }
    }
}

// A shake runs through vibrato + 1 straight segments: from the start to the first jolt, from jolt
// to jolt, and from the last jolt back to the start.
Vec3 TweenSystem::shakeOffset(Slot& s, float progress) {
    // The last segment ends at the start value, so a finished shake leaves no offset.
    if (progress >= 1) return {};
    SlotCold& c = cold(s);
    const int segments = c.vibrato + 1;
    const float pos = progress * static_cast<float>(segments);
    // With vibrato 3 there are 4 segments: progress 0.625 gives pos 2.5, which is halfway from
    // jolt 2 to jolt 3.
    const int segment = std::min(static_cast<int>(pos), segments - 1);
    Random& random = runtime_.random();
    auto jolt = [&c, &random, segments](int j) -> Vec3 {
        // Index `segments` is the return to the start, so it has no offset and draws no random
        // number.
        if (j >= segments) return {};
        c.shakeDirection = tweenshape::shakeDirection(c.shakeDirection, c.randomness, random);
        // With 4 segments the jolts fade to 0.75, 0.5 and 0.25 of the strength. The strength is
        // applied per axis, so an axis with strength 0 stays still.
        const float fade = c.fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(segments) : 1.0f;
        return Vec3::scale(c.shakeDirection, toVec3(c.end)) * fade;
    };
    if (c.shakeSegment < 0) {
        c.shakeSegment = 0;
        c.shakeFrom = Vec3{};
        c.shakeTo = jolt(1);
    }
    // A long step may skip segments. Their jolts are still drawn in order, because each direction
    // is derived from the one before.
    while (c.shakeSegment < segment) {
        ++c.shakeSegment;
        c.shakeFrom = c.shakeTo;
        c.shakeTo = jolt(c.shakeSegment + 1);
    }
    return Vec3::lerp(c.shakeFrom, c.shakeTo, pos - static_cast<float>(segment));
}

}  // namespace engine
