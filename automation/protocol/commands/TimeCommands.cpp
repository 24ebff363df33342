// timescale [VALUE] and tweens TARGET: the shared clock's speed, and what is moving an object
// (its tweens, and the routines and delayed calls of its components), so a speed-up or a settle
// can be checked directly.
#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

namespace automation {

namespace {

// Faster than this, a physics step would cover more than a few seconds of game time.
constexpr double kMaxTimeScale = 100;

CommandResult timescale(ScriptContext& c, const Args& a) {
    engine::Time& time = c.runtime().time();
    if (!a.empty()) {
        std::string error;
        auto v = argNumber(a[0], "VALUE", error);
        if (!v) return CommandResult::failure(error);
        if (*v < 0 || *v > kMaxTimeScale)
            return CommandResult::failure("VALUE must be from 0 to 100, got '" + a[0] + "'");
        time.setTimeScale(static_cast<float>(*v));
    }
    return CommandResult::success(floatJson(time.timeScale()));
}

void addTweens(OJson& out, const engine::TweenSystem& tweens, const engine::Referable& target,
               const std::string& name) {
    tweens.forEachTweenOf(target, [&](const engine::TweenSystem::TweenState& t) {
        out.push_back({{"kind", t.kind},
                       {"target", name},
                       {"elapsed", secondsJson(t.elapsed)},
                       {"duration", secondsJson(t.duration)},
                       {"delay", secondsJson(t.delay)},
                       {"loops", t.loops},
                       {"loopsDone", t.loopsDone}});
    });
}

void addTasks(OJson& out, const engine::Scheduler& scheduler, const engine::Component& host) {
    scheduler.forEachTaskOf(host, [&](const engine::Scheduler::Task& t) {
        const OJson remaining = t.remaining < 0 ? OJson(nullptr) : secondsJson(t.remaining);
        if (t.kind == engine::Scheduler::Task::Kind::Routine)
            out.push_back({{"kind", "routine"},
                           {"target", host.describe()},
                           {"elapsed", secondsJson(t.elapsed)},
                           {"remaining", remaining}});
        else
            out.push_back({{"kind", "invoke"},
                           {"target", host.describe()},
                           {"name", std::string(t.name)},
                           {"remaining", remaining},
                           {"interval", secondsJson(t.interval)}});
    });
}

// Tweens of the object and of its components, then its components' routines and calls.
CommandResult tweens(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    OJson out = OJson::array();
    if (auto* system = c.runtime().service<engine::TweenSystem>()) {
        addTweens(out, *system, *t.object, t.object->path());
        for (auto& comp : t.object->components())
            if (!comp->destroyed()) addTweens(out, *system, *comp, comp->describe());
    }
    for (auto& comp : t.object->components())
        if (!comp->destroyed()) addTasks(out, c.runtime().scheduler(), *comp);
    return CommandResult::success(out);
}

}  // namespace

void addTimeCommands(CommandTable& t) {
    t.add("timescale", {0, 1, "timescale [VALUE]", timescale});
    t.add("tweens", {1, 1, "tweens TARGET", tweens});
}

}  // namespace automation
