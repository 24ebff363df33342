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

struct Slot {
    // Hot part, read by every step.
    std::uint64_t serial = 0;  // identity of the tween in this slot; handles compare it
    State state = State::Free;
    Kind kind = Kind::Value;
    Channel channel = Channel::None;
    TargetKind targetKind = TargetKind::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    std::uint8_t axes = 7;  // bit 0 x, bit 1 y, bit 2 z: the axes a move or scale writes
    std::uint8_t dims = 1;  // floats in use for value tweens
    bool relative = false, speedBased = false, unscaled = false, hasFrom = false;
    bool shortestRotation = true, fadeOut = true;
    float delay = 0, duration = 0, elapsed = 0, timeScale = 1;
    int loops = 1, loopsDone = 0;
    Values from, to, end;  // `end` as given: end value, punch, shake strength or jump target
    const Referable* target = nullptr;
    SceneObject* object = nullptr;  // the transform a transform tween writes
    std::shared_ptr<LifetimeToken> token;

    // Shape parameters.
    int vibrato = 10, jumps = 1;
    float elasticity = 1, randomness = 90, jumpPower = 1;
    Quat fromRotation, toRotation;
    int shakeSegment = -1;
    Vec3 shakeFrom, shakeTo, shakeDirection;

    // Callbacks.
    Setter setter;
    Getter getter;
    std::function<void()> onUpdate, onComplete;

    bool live() const { return state == State::Waiting || state == State::Running; }
};

}  // namespace tweendetail
}  // namespace engine
