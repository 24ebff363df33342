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

Vec3 toVec3(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }
Values fromVec3(Vec3 a) { return {{a.x, a.y, a.z, 0}}; }

float distance(const Values& a, const Values& b, int dims) {
    float sum = 0;
    for (int i = 0; i < dims; ++i) sum += (b.v[i] - a.v[i]) * (b.v[i] - a.v[i]);
    return std::sqrt(sum);
}

std::uint8_t axisBit(Axis a) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(a)); }

bool isTransform(Kind k) { return k != Kind::Value; }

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

// ---- Pool ----

void TweenSystem::grow() {
    const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
    const std::size_t capacity = chunks_.size() * kChunkSize;
    free_.reserve(capacity);
    order_.reserve(capacity);
    for (std::uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
}

TweenSystem::Slot* TweenSystem::find(std::uint32_t index, std::uint64_t serial) {
    if (index >= chunks_.size() * kChunkSize) return nullptr;
    Slot& s = slot(index);
    return s.serial == serial && s.live() ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::find(std::uint32_t index, std::uint64_t serial) const {
    return const_cast<TweenSystem*>(this)->find(index, serial);
}

void TweenSystem::bindTarget(Slot& s, const Referable* target) {
    s.target = target;
    s.token = target ? target->lifetimeToken() : nullptr;
    if (!target)
        s.targetKind = TargetKind::None;
    else if (dynamic_cast<const SceneObject*>(target))
        s.targetKind = TargetKind::Object;
    else if (dynamic_cast<const Component*>(target))
        s.targetKind = TargetKind::Component;
    else
        s.targetKind = TargetKind::Other;
}

void TweenSystem::retarget(Slot& s, const Referable& target) {
    if (s.kind != Kind::Value) {
        runtime_.log().error("A transform tween stays bound to the object it moves; setTarget is ignored");
        return;
    }
    bindTarget(s, &target);
}

Tween TweenSystem::create(Kind kind, const Referable* target, float duration) {
    if (free_.empty()) grow();
    const std::uint32_t index = free_.back();
    free_.pop_back();
    Slot& s = slot(index);
    s = Slot{};
    s.serial = nextSerial_++;
    s.state = State::Waiting;
    s.kind = kind;
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    bindTarget(s, target);
    order_.push_back(index);
    ++live_;
    return Tween(this, index, s.serial);
}

Tween TweenSystem::makeTransform(Kind kind, SceneObject& object, Channel channel, Vec3 end, float duration) {
    Tween t = create(kind, &object, duration);
    Slot& s = slot(t.index_);
    s.object = &object;
    s.channel = channel;
    s.end = fromVec3(end);
    return t;
}

Tween TweenSystem::makeValue(const Referable* target, tweendetail::Getter getter, tweendetail::Setter setter,
                             Values end, int dims, float duration) {
    Tween t = create(Kind::Value, target, duration);
    Slot& s = slot(t.index_);
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    s.end = end;
    s.dims = static_cast<std::uint8_t>(dims);
    return t;
}

// ---- Kinds ----

Tween TweenSystem::move(SceneObject& object, Vec3 to, float duration, Space space) {
    return makeTransform(Kind::Move, object, space == Space::World ? Channel::Position : Channel::LocalPosition, to,
                         duration);
}

Tween TweenSystem::moveAxis(SceneObject& object, Axis axis, float to, float duration, Space space) {
    Vec3 end;
    end[static_cast<int>(axis)] = to;
    Tween t = move(object, end, duration, space);
    slot(t.index_).axes = axisBit(axis);
    return t;
}

Tween TweenSystem::rotate(SceneObject& object, Vec3 eulerTo, float duration, Space space, RotateMode mode) {
    Tween t = makeTransform(Kind::Rotate, object, space == Space::World ? Channel::Rotation : Channel::LocalRotation,
                            eulerTo, duration);
    slot(t.index_).shortestRotation = mode == RotateMode::Shortest;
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
    Tween t = makeValue(nullptr, {}, tweendetail::Setter(std::in_place_type<std::function<void(float)>>, std::move(update)),
                        tweendetail::ValueTraits<float>::pack(to), 1, duration);
    Slot& s = slot(t.index_);
    s.from = tweendetail::ValueTraits<float>::pack(from);
    s.hasFrom = true;
    return t;
}

Tween TweenSystem::makePunch(SceneObject& object, Channel channel, Vec3 punch, float duration, int vibrato,
                             float elasticity) {
    Tween t = makeTransform(Kind::Punch, object, channel, punch, duration);
    Slot& s = slot(t.index_);
    s.vibrato = std::max(1, vibrato);
    s.elasticity = mathf::clamp01(elasticity);
    return t;
}

Tween TweenSystem::punchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return makePunch(object, Channel::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween TweenSystem::punchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return makePunch(object, Channel::Scale, punch, duration, vibrato, elasticity);
}
Tween TweenSystem::punchRotation(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return makePunch(object, Channel::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween TweenSystem::makeShake(SceneObject& object, Channel channel, float duration, Vec3 strength, int vibrato,
                             float randomness, bool fadeOut) {
    Tween t = makeTransform(Kind::Shake, object, channel, strength, duration);
    Slot& s = slot(t.index_);
    s.vibrato = std::max(1, vibrato);
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return t;
}

Tween TweenSystem::shakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return makeShake(object, Channel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenSystem::shakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return makeShake(object, Channel::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween TweenSystem::shakeScale(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    return makeShake(object, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}

Tween TweenSystem::jump(SceneObject& object, Vec3 to, float power, int jumps, float duration) {
    Tween t = makeTransform(Kind::Jump, object, Channel::Position, to, duration);
    Slot& s = slot(t.index_);
    s.jumpPower = power;
    s.jumps = std::max(1, jumps);
    return t;
}

// ---- Stopping ----

int TweenSystem::killTweensOf(const Referable& target, bool complete) {
    // Tweens made by the completions below have later serials and are left alone.
    const std::uint64_t existing = nextSerial_;
    int count = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Slot& s = slot(order_[k]);
        if (!s.live() || s.serial >= existing || s.target != &target || s.token->target != &target) continue;
        kill(s, complete);
        ++count;
    }
    return count;
}

int TweenSystem::killAll(bool complete) {
    const std::uint64_t existing = nextSerial_;
    int count = 0;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        Slot& s = slot(order_[k]);
        if (!s.live() || s.serial >= existing) continue;
        kill(s, complete);
        ++count;
    }
    return count;
}

int TweenSystem::activeCountOf(const Referable& target) const {
    int count = 0;
    for (std::uint32_t i : order_) {
        const Slot& s = slot(i);
        if (s.live() && s.target == &target && s.token->target == &target) ++count;
    }
    return count;
}

void TweenSystem::kill(Slot& s, bool withCompletion) {
    if (!s.live()) return;
    if (!withCompletion || targetGone(s)) {
        retire(s);
        return;
    }
    if (s.state == State::Waiting) {
        if (!begin(s)) return;
        s.state = State::Running;
    }
    finish(s);
}

// A retired slot keeps its callbacks until the sweep after the step: one of them may be running.
void TweenSystem::retire(Slot& s) {
    if (!s.live()) return;
    s.state = State::Dead;
    --live_;
    retiredPending_ = true;
}

void TweenSystem::complete(Slot& s) {
    retire(s);
    std::function<void()> fn = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        runtime_.log().error(std::string("Exception in tween onComplete: ") + e.what());
    } catch (...) {
        runtime_.log().error("Exception in tween onComplete: unknown exception");
    }
}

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
        s.setter = {};
        s.getter = {};
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        s.token.reset();
        s.target = nullptr;
        s.object = nullptr;
        s.state = State::Free;
        free_.push_back(index);
    }
    order_.resize(w);
}

// ---- Stepping ----

void TweenSystem::tweenStep() { advance(runtime_.time().deltaTime(), runtime_.time().unscaledDeltaTime()); }

void TweenSystem::advance(float scaledDt, float unscaledDt) {
    inStep_ = true;
    // Tweens made by callbacks during the step are appended beyond `n` and start next step.
    const std::size_t n = order_.size();
    for (std::size_t k = 0; k < n; ++k) {
        Slot& s = slot(order_[k]);
        if (s.live()) update(s, s.unscaled ? unscaledDt : scaledDt);
    }
    inStep_ = false;
    sweep();
}

bool TweenSystem::targetGone(const Slot& s) const {
    switch (s.targetKind) {
        case TargetKind::None: return false;
        case TargetKind::Object:
            return !s.token->target || static_cast<const SceneObject*>(s.target)->destroyed();
        case TargetKind::Component:
            return !s.token->target || static_cast<const Component*>(s.target)->destroyed();
        case TargetKind::Other: return !s.token->target;
    }
    return false;
}

template <class F>
bool TweenSystem::guarded(Slot& s, std::string_view what, F&& fn) {
    try {
        fn();
        return s.live();
    } catch (const std::exception& e) {
        runtime_.log().error("Exception in tween " + std::string(what) + ": " + e.what());
    } catch (...) {
        runtime_.log().error("Exception in tween " + std::string(what) + ": unknown exception");
    }
    retire(s);
    return false;
}

float TweenSystem::loopProgress(const Slot& s, float t) const {
    const bool backwards = s.loopType == LoopType::Yoyo && (s.loopsDone % 2 == 1);
    return backwards ? 1.0f - t : t;
}

void TweenSystem::update(Slot& s, float rawDt) {
    if (targetGone(s)) {
        retire(s);
        return;
    }
    float dt = rawDt * s.timeScale;
    if (s.state == State::Waiting) {
        s.delay -= dt;
        if (s.delay > 0) return;
        dt = -s.delay;
        s.delay = 0;
        if (!begin(s)) return;
        s.state = State::Running;
    }
    s.elapsed += dt;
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
    if (!apply(s, loopProgress(s, t))) return;
    if (s.onUpdate) guarded(s, "onUpdate", s.onUpdate);
}

void TweenSystem::finish(Slot& s) {
    if (!apply(s, loopProgress(s, 1.0f))) return;
    if (s.onUpdate && !guarded(s, "onUpdate", s.onUpdate)) return;
    if (s.live()) complete(s);
}

void TweenSystem::restartLoop(Slot& s) {
    if (s.kind != Kind::Shake) return;
    s.shakeSegment = -1;  // the first jolt is drawn when the play shows its first value
}

// Reads the start value (after the delay) and works out the end and, for speed-based tweens,
// the duration. False when the tween stopped on the way.
bool TweenSystem::begin(Slot& s) {
    SceneObject* o = s.object;
    switch (s.kind) {
        case Kind::Value: {
            if (!s.hasFrom) {
                bool ok = guarded(s, "getter", [&s] {
                    std::visit(
                        [&s](auto& get) {
                            using G = std::decay_t<decltype(get)>;
                            if constexpr (!std::is_same_v<G, std::monostate>) {
                                using V = std::decay_t<decltype(get())>;
                                if (get) s.from = tweendetail::ValueTraits<V>::pack(get());
                            }
                        },
                        s.getter);
                });
                if (!ok) return false;
            }
            s.to = s.end;
            if (s.relative)
                for (int i = 0; i < s.dims; ++i) s.to.v[i] = s.from.v[i] + s.end.v[i];
            break;
        }
        case Kind::Move:
        case Kind::Scale: {
            Vec3 cur = s.channel == Channel::Position ? o->position()
                       : s.channel == Channel::LocalPosition ? o->localPosition()
                                                              : o->localScale();
            Vec3 to = cur, end = toVec3(s.end);
            for (int a = 0; a < 3; ++a)
                if (s.axes & (1u << a)) to[a] = s.relative ? cur[a] + end[a] : end[a];
            s.from = fromVec3(cur);
            s.to = fromVec3(to);
            break;
        }
        case Kind::Rotate: {
            s.fromRotation = s.channel == Channel::Rotation ? o->rotation() : o->localRotation();
            Vec3 fromEuler = s.fromRotation.eulerAngles(), end = toVec3(s.end);
            Vec3 toEuler = s.relative ? fromEuler + end : end;
            s.from = fromVec3(fromEuler);
            s.to = fromVec3(toEuler);
            s.toRotation = Quat::euler(toEuler);
            break;
        }
        case Kind::Punch:
        case Kind::Shake:
            s.fromRotation = o->localRotation();
            s.from = fromVec3(s.channel == Channel::Scale ? o->localScale() : o->localPosition());
            restartLoop(s);
            break;
        case Kind::Jump: {
            Vec3 cur = o->position(), end = toVec3(s.end);
            s.from = fromVec3(cur);
            s.to = fromVec3(s.relative ? cur + end : end);
            break;
        }
    }
    if (s.speedBased && s.kind != Kind::Punch && s.kind != Kind::Shake) {
        float dist = s.kind == Kind::Rotate && s.shortestRotation ? Quat::angle(s.fromRotation, s.toRotation)
                                                                 : distance(s.from, s.to, isTransform(s.kind) ? 3 : s.dims);
        s.duration = s.duration > 0 ? dist / s.duration : 0.0f;
    }
    return true;
}

bool TweenSystem::apply(Slot& s, float progress) {
    switch (s.kind) {
        case Kind::Value: return applyValue(s, evaluateEase(s.ease, progress));
        case Kind::Move:
        case Kind::Scale: {
            float e = evaluateEase(s.ease, progress);
            applyTransform(s, Vec3::lerp(toVec3(s.from), toVec3(s.to), e));
            break;
        }
        case Kind::Rotate: {
            float e = evaluateEase(s.ease, progress);
            Quat q = s.shortestRotation ? Quat::slerp(s.fromRotation, s.toRotation, e)
                                        : Quat::euler(Vec3::lerp(toVec3(s.from), toVec3(s.to), e));
            if (progress >= 1) q = s.shortestRotation ? s.toRotation : Quat::euler(toVec3(s.to));
            if (progress <= 0) q = s.fromRotation;
            if (s.channel == Channel::Rotation)
                s.object->setRotation(q);
            else
                s.object->setLocalRotation(q);
            break;
        }
        case Kind::Punch:
            applyOffset(s, toVec3(s.end) * tweenshape::punch(progress, s.vibrato, s.elasticity));
            break;
        case Kind::Shake: applyOffset(s, shakeOffset(s, progress)); break;
        case Kind::Jump: {
            Vec3 p = Vec3::lerp(toVec3(s.from), toVec3(s.to), evaluateEase(s.ease, progress));
            p.y += s.jumpPower * tweenshape::jump(progress, s.jumps);
            s.object->setPosition(progress >= 1 ? toVec3(s.to) : p);
            break;
        }
    }
    return true;
}

bool TweenSystem::applyValue(Slot& s, float e) {
    Values v;
    for (int i = 0; i < s.dims; ++i) v.v[i] = s.from.v[i] + (s.to.v[i] - s.from.v[i]) * e;
    if (e >= 1) v = s.to;
    if (auto* f = std::get_if<1>(&s.setter)) {  // the common case: a float
        if (!*f) return true;
        return guarded(s, "setter", [&] { (*f)(v.v[0]); });
    }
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
    SceneObject& o = *s.object;
    Vec3 cur = s.axes == 7 ? v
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

void TweenSystem::applyOffset(Slot& s, Vec3 offset) {
    SceneObject& o = *s.object;
    const Vec3 start = toVec3(s.from);
    switch (s.channel) {
        case Channel::LocalPosition: o.setLocalPosition(start + offset); break;
        case Channel::Scale: o.setLocalScale(start + offset); break;
        default:
            o.setLocalRotation(offset == Vec3{} ? s.fromRotation : s.fromRotation * Quat::euler(offset));
            break;
    }
}

// A shake runs through vibrato + 1 straight segments: from the start to the first jolt, from jolt
// to jolt, and from the last jolt back to the start.
Vec3 TweenSystem::shakeOffset(Slot& s, float progress) {
    if (progress >= 1) return {};
    const int segments = s.vibrato + 1;
    const float pos = progress * static_cast<float>(segments);
    const int segment = std::min(static_cast<int>(pos), segments - 1);
    Random& random = runtime_.random();
    auto jolt = [&s, &random, segments](int j) -> Vec3 {
        if (j >= segments) return {};
        s.shakeDirection = tweenshape::shakeDirection(s.shakeDirection, s.randomness, random);
        float fade = s.fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(segments) : 1.0f;
        return Vec3::scale(s.shakeDirection, toVec3(s.end)) * fade;
    };
    if (s.shakeSegment < 0) {
        s.shakeSegment = 0;
        s.shakeFrom = Vec3{};
        s.shakeTo = jolt(1);
    }
    while (s.shakeSegment < segment) {
        ++s.shakeSegment;
        s.shakeFrom = s.shakeTo;
        s.shakeTo = jolt(s.shakeSegment + 1);
    }
    return Vec3::lerp(s.shakeFrom, s.shakeTo, pos - static_cast<float>(segment));
}

}  // namespace engine
