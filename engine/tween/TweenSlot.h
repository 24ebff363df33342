#pragma once
// The record of one tween inside a TweenSystem (internal to the tween module). Records live in
// fixed chunks that never move, so a callback stored in one may run while other tweens are made.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;

namespace tweendetail {

enum class Kind : std::uint8_t { Value, Move, Scale, Rotate, Punch, Shake, Jump };
enum class Channel : std::uint8_t { None, Position, LocalPosition, Rotation, LocalRotation, Scale };
enum class State : std::uint8_t { Free, Waiting, Running, Dead };
enum class TargetKind : std::uint8_t { None, Object, Component, Other };

// Up to four floats: a float, a Vec2, a Vec3 or a colour.
struct Values {
    float v[4] = {0, 0, 0, 0};
};

template <class V>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr int dims = 1;
    static Values pack(float f) { return {{f, 0, 0, 0}}; }
    static float unpack(const Values& v) { return v.v[0]; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr int dims = 2;
    static Values pack(Vec2 a) { return {{a.x, a.y, 0, 0}}; }
    static Vec2 unpack(const Values& v) { return {v.v[0], v.v[1]}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr int dims = 3;
    static Values pack(Vec3 a) { return {{a.x, a.y, a.z, 0}}; }
    static Vec3 unpack(const Values& v) { return {v.v[0], v.v[1], v.v[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr int dims = 4;
    static Values pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static Color unpack(const Values& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};

using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                            std::function<void(Vec3)>, std::function<void(Color)>>;
using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>,
                            std::function<Vec3()>, std::function<Color()>>;

// A tween's record is split in two parallel arrays: the hot part (two cache lines) holds all a
// running float tween reads at a step, so stepping many tweens streams through memory; the cold
// part is read when a tween starts, ends or is looked up, and by the less common kinds.
struct alignas(64) Slot {
    State state = State::Free;
    Kind kind = Kind::Value;
    Channel channel = Channel::None;
    TargetKind targetKind = TargetKind::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axes = 7;  // bit 0 x, bit 1 y, bit 2 z: the axes a move or scale writes
    std::uint8_t dims = 1;  // floats in use for value tweens
    bool unscaled = false, hasUpdate = false;
    std::uint32_t index = 0;  // of this record in the pool
    float delay = 0, duration = 0, elapsed = 0, timeScale = 1;
    int loops = 1, loopsDone = 0;
    Values from, to;
    const LifetimeToken* liveness = nullptr;  // the target's token (for transforms, the object's)
    Setter setter;

    bool live() const { return state == State::Waiting || state == State::Running; }
};

struct SlotCold {
    std::uint64_t serial = 0;  // identity of the tween in this record; handles compare it
    const Referable* target = nullptr;
    std::shared_ptr<LifetimeToken> token;  // keeps `liveness` valid
    bool relative = false, speedBased = false, hasFrom = false;
    bool shortestRotation = true, fadeOut = true;
    Values end;  // as given: end value, punch, shake strength or jump target
    int vibrato = 10, jumps = 1;
    float elasticity = 1, randomness = 90, jumpPower = 1;
    Quat fromRotation, toRotation;
    int shakeSegment = -1;
    Vec3 shakeFrom, shakeTo, shakeDirection;
    Getter getter;
    std::function<void()> onUpdate, onComplete;
};

}  // namespace tweendetail
}  // namespace engine
static_assert(sizeof(engine::tweendetail::Slot) == 128, "the hot part of a tween record is two cache lines");
