#pragma once
// The engine's tweens: values that move from a start to an end over time, written each frame at
// the frame's tween step (after routines, before late updates).
//
// Install it once per run and reach it from game code through the runtime:
//   TweenSystem& tweens = TweenSystem::of(runtime());
//   tweens.moveAxis(object(), Axis::X, -6.15f, 0.5f).onComplete([this] { ... });
//
// Kinds: move (world or local, whole or one axis), rotate (world or local; the short way, or
// through the whole Euler angle given), scale (whole or one axis), free float (from, to, update
// callback), value tweens of a float, Vec2, Vec3 or colour through a getter and a setter bound to
// a target, punch, shake and jump. Every tween uses kDefaultEase (OutQuad) unless told otherwise.
//
// Other modules build their tweens from the value pieces, binding them to the component that owns
// the value so they stop with it; for example a material colour or an image fill:
//   tweens.to<Color>(renderer, [r = &renderer] { return r->color(); },
//                    [r = &renderer](Color c) { r->setColor(c); }, Color::red(), 1.5f);
//   tweens.to<float>(image, [i = &image] { return i->fillAmount; },
//                    [i = &image](float f) { i->fillAmount = f; }, 1.0f, 0.15f).setEase(Ease::Linear);
// Texture offsets are Vec2 tweens; blend-shape weights are float tweens. The getter runs once,
// when the tween starts; the setter runs at each step while the target lives (raw pointers in
// the callbacks are safe for that reason: a destroyed target stops the tween first).
//
// Tweens run on scaled time (a time scale of 0 freezes them) unless made unscaled. Tweens of an
// object stop silently when it is destroyed. Callbacks may make and kill tweens, also of their
// own target; a tween made during a step starts at the next one. Tweens that are not bound to a
// target outlive scene loads. Updating is allocation-free: records are pooled and reused.
// A routine can wait for a tween's completion with co_await (see Tween.h).
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Service.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class Runtime;
class SceneObject;

enum class Space : std::uint8_t { World, Local };
enum class Axis : std::uint8_t { X, Y, Z };
enum class RotateMode : std::uint8_t {
    Shortest,   // the short way to the end rotation
    Beyond360,  // through every degree between the start and end Euler angles (720 turns twice)
};

class TweenSystem : public Service, public Referable {
  public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The run's tween system, installed on first use.
    static TweenSystem& of(Runtime& runtime);

    // Transform tweens: the end is absolute unless the tween is made relative.
    Tween move(SceneObject& object, Vec3 to, float duration, Space space = Space::World);
    Tween moveAxis(SceneObject& object, Axis axis, float to, float duration, Space space = Space::World);
    Tween rotate(SceneObject& object, Vec3 eulerTo, float duration, Space space = Space::World,
                 RotateMode mode = RotateMode::Shortest);
    Tween scale(SceneObject& object, Vec3 to, float duration);
    Tween scale(SceneObject& object, float uniformTo, float duration);
    Tween scaleAxis(SceneObject& object, Axis axis, float to, float duration);

    // A free float from `from` to `to`; `update` (may be empty) receives the value at each step.
    Tween floatTween(float from, float to, float duration, std::function<void(float)> update);

    // A value of `target` (float, Vec2, Vec3 or Color) from where `getter` says it is to `end`.
    template <class V>
    Tween to(const Referable& target, std::type_identity_t<std::function<V()>> getter,
             std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
        using T = tweendetail::ValueTraits<V>;
        return makeValue(&target,
                         tweendetail::Getter(std::in_place_type<std::function<V()>>, std::move(getter)),
                         tweendetail::Setter(std::in_place_type<std::function<void(V)>>, std::move(setter)),
                         T::pack(end), T::dims, duration);
    }

    // A decaying oscillation of the local position, local scale or local rotation (Euler degrees)
    // around where it was, ending exactly there. `vibrato` is the number of oscillations,
    // `elasticity` (0..1) how far each swing goes back past the start.
    Tween punchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween punchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    Tween punchRotation(SceneObject& object, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);

    // Random jolts of the local position, scale or rotation (Euler degrees) up to `strength` per
    // axis, ending where it started: `vibrato` jolts, each turned away from the opposite of the one
    // before by up to `randomness` degrees, shrinking to nothing when `fadeOut`. Uses the run's
    // seeded random generator, so a run repeats exactly.
    Tween shakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween shakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween shakeScale(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

    // Moves the world position to `to` in `jumps` hops, each rising `power` above the straight way.
    Tween jump(SceneObject& object, Vec3 to, float power, int jumps, float duration);

    // Stops every tween of `target` (the object of transform tweens, or the bound target) that
    // exists when called; tweens made by completion callbacks meanwhile keep running.
    // Returns the number stopped.
    int killTweensOf(const Referable& target, bool complete = false);
    int killAll(bool complete = false);
    // Tweens waiting for their delay or running.
    std::size_t activeCount() const { return live_; }
    int activeCountOf(const Referable& target) const;

    // A live tween as tools and automation report it.
    struct TweenState {
        const char* kind;                // "value", "move", "scale", "rotate", "punch", "shake" or "jump"
        bool waiting;                    // still in its delay
        float elapsed, duration, delay;  // elapsed within the current play; delay left
        int loops, loopsDone;
        bool unscaled;
    };
    // The live tweens of `target` (see killTweensOf), oldest first.
    void forEachTweenOf(const Referable& target, const std::function<void(const TweenState&)>& fn) const;

    // Advances every tween by the given clock deltas; tweenStep() does this with the frame's.
    void advance(float scaledDt, float unscaledDt);
    void tweenStep() override;

  private:
    friend class Tween;
    using Slot = tweendetail::Slot;
    using SlotCold = tweendetail::SlotCold;
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    struct Chunk {
        Slot hot[kChunkSize];
        SlotCold cold[kChunkSize];
    };

    Slot& slot(std::uint32_t i) { return chunks_[i >> kChunkBits]->hot[i & (kChunkSize - 1)]; }
    const Slot& slot(std::uint32_t i) const { return chunks_[i >> kChunkBits]->hot[i & (kChunkSize - 1)]; }
    SlotCold& cold(const Slot& s) { return chunks_[s.index >> kChunkBits]->cold[s.index & (kChunkSize - 1)]; }
    const SlotCold& cold(const Slot& s) const {
        return chunks_[s.index >> kChunkBits]->cold[s.index & (kChunkSize - 1)];
    }
    // The object a transform tween writes: its target, alive whenever the tween steps.
    static SceneObject& objectOf(const Slot& s);
    Slot* find(std::uint32_t index, std::uint64_t serial);
    const Slot* find(std::uint32_t index, std::uint64_t serial) const;

    // Making tweens.
    Tween create(tweendetail::Kind kind, const Referable* target, float duration);
    Tween makeTransform(tweendetail::Kind kind, SceneObject& object, tweendetail::Channel channel, Vec3 end,
                        float duration);
    Tween makeValue(const Referable* target, tweendetail::Getter getter, tweendetail::Setter setter,
                    tweendetail::Values end, int dims, float duration);
    Tween makeShake(SceneObject& object, tweendetail::Channel channel, float duration, Vec3 strength,
                    int vibrato, float randomness, bool fadeOut);
    Tween makePunch(SceneObject& object, tweendetail::Channel channel, Vec3 punch, float duration,
                    int vibrato, float elasticity);
    void grow();
    void bindTarget(Slot& s, const Referable* target);
    void retarget(Slot& s, const Referable& target);

    // Running tweens.
    void update(Slot& s, float dt);
    bool begin(Slot& s);
    bool apply(Slot& s, float progress);
    bool applyValue(Slot& s, float eased);
    bool applyFloat(Slot& s, float eased);
    void applyTransform(Slot& s, Vec3 v);
    void applyOffset(Slot& s, Vec3 offset);
    void applyRotation(Slot& s, float progress);
    void readValue(Slot& s);
    bool runUpdate(Slot& s);
    bool isOf(const Slot& s, const Referable& target) const;
    Vec3 shakeOffset(Slot& s, float progress);
    void restartLoop(Slot& s);
    void finish(Slot& s);
    void kill(Slot& s, bool complete);
    void retire(Slot& s);
    void complete(Slot& s);
    bool targetGone(const Slot& s) const;
    float loopProgress(const Slot& s, float t) const;
    template <class F>
    bool guarded(Slot& s, std::string_view what, F&& fn);
    void reportCallbackError(Slot& s, std::string_view what);
    void sweep();

    Runtime& runtime_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;   // reserved to the pool's capacity: releasing never allocates
    std::vector<std::uint32_t> order_;  // live and retired slots, oldest first: later tweens write last
    std::uint64_t nextSerial_ = 1;
    std::size_t live_ = 0;
    bool retiredPending_ = false;
};

}  // namespace engine
