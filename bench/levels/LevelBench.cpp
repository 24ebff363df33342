// The press game's shipped levels played headlessly by the press runner's bot, as autoplay does:
//  - BM_HeaviestLevel: Level 5 from start to the level-completed panel. Counters: game seconds per
//    wall second for the game's frames alone (sim_speed) and with the bot's looking and steering
//    (with_bot_speed); the busiest frame of the run (max_frame_us, and max_frame_at_s: when in the
//    level it came) and the 99th percentile (p99_frame_us), for logic, physics and tweens together;
//    the level's first half second, where every component sets itself up, counts apart
//    (start_frame_us). Frames that
//    save are left out of those two and counted apart: max_saving_frame_us (the frame pays for the
//    save's snapshot; the commit runs on the store's writer thread, and bench_store measures both).
//  - BM_ScaledLevel/k: Level 5 with its course copied k times in all (the copies stand beside the
//    road, so they tick, collide and tween like the real ones but the run stays the same); mean cost
//    of the game's frames over the first 30 game seconds. Linear growth means mean_frame_us / k
//    stays flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "automation/bots/BotRegistry.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaviestLevel = 5;
constexpr double kLevelSecondsLimit = 600;
constexpr double kStartSeconds = 0.5;  // the level's first frames: every component's first-frame set-up

struct LevelRun {
    explicit LevelRun(int level) : session(options()) {
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<automation::ScriptContext>(session);
        engine::Runtime& rt = session.runtime();
        rt.service<engine::Store>()->setInt("Level", level);
        rt.loadScene("Level " + std::to_string(level));
        rt.frame();
        context->autoplay().start(automation::BotRegistry::instance().create("press", context->targets()));
    }

    static game::SessionOptions options() {
        game::SessionOptions o;
        o.contentDir = JP_SHIPPED_CONTENT;
        return o;
    }

    bool completed() const { return context->view().panelIsA("LevelCompletedPanel"); }

    // One frame; returns the cost of the game's own frame in microseconds.
    double frame() {
        auto t0 = Clock::now();
        session.runtime().frame();
        auto t1 = Clock::now();
        context->autoplay().afterFrame();
        return std::chrono::duration<double, std::micro>(t1 - t0).count();
    }

    int saves() { return session.runtime().service<engine::Store>()->saveCount(); }

    game::GameSession session;
    std::unique_ptr<automation::ScriptContext> context;
};

// Copies every object of the level's course beside the road, `copies` times.
void widenCourse(engine::Scene& scene, int copies) {
    engine::SceneObject* course = scene.findPath("Course");
    if (!course) throw std::runtime_error("the level has no Course");
    std::vector<engine::SceneObject*> originals;
    for (std::size_t i = 0; i < course->childCount(); ++i) originals.push_back(course->child(i));
    for (int k = 1; k < copies; ++k) {
        const float side = (k % 2 ? 1.0f : -1.0f) * 12.0f * static_cast<float>((k + 1) / 2);
        for (engine::SceneObject* o : originals) {
            engine::SceneObject* copy = scene.instantiate(*o, course);
            copy->setLocalPosition(o->localPosition() + engine::Vec3{side, 0, 0});
        }
    }
}

void BM_HeaviestLevel(benchmark::State& state) {
    double game = 0, wall = 0, frameTime = 0, maxFrame = 0, maxFrameAt = 0, p99 = 0, maxSaving = 0, start = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run(kHeaviestLevel);
        std::vector<double> costs, saving;
        costs.reserve(8000);
        const double t0 = run.session.runtime().time().unscaledTime();
        state.ResumeTiming();
        auto w0 = Clock::now();
        while (!run.completed() && run.session.runtime().time().unscaledTime() - t0 < kLevelSecondsLimit) {
            const int saves = run.saves();
            const double cost = run.frame();
            const bool saved = run.saves() != saves;
            (saved ? saving : costs).push_back(cost);
            const double at = run.session.runtime().time().unscaledTime() - t0;
            if (at <= kStartSeconds) {
                start = std::max(start, cost);
            } else if (!saved && cost > maxFrame) {
                maxFrame = cost;
                maxFrameAt = at;
            }
        }
        wall += std::chrono::duration<double>(Clock::now() - w0).count();
        state.PauseTiming();
        if (!run.completed()) state.SkipWithError("the bot did not complete the level");
        game += run.session.runtime().time().unscaledTime() - t0;
        for (double c : costs) frameTime += c * 1e-6;
        for (double c : saving) {
            frameTime += c * 1e-6;
            maxSaving = std::max(maxSaving, c);
        }
        std::sort(costs.begin(), costs.end());
        if (!costs.empty()) p99 = std::max(p99, costs[costs.size() * 99 / 100]);
        state.ResumeTiming();
    }
    state.counters["sim_speed"] = game / frameTime;
    state.counters["with_bot_speed"] = game / wall;
    state.counters["max_frame_us"] = maxFrame;
    state.counters["max_frame_at_s"] = maxFrameAt;
    state.counters["start_frame_us"] = start;
    state.counters["p99_frame_us"] = p99;
    state.counters["max_saving_frame_us"] = maxSaving;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeaviestLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ScaledLevel(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelRun run(kHeaviestLevel);
        widenCourse(run.session.runtime().activeScene(), copies);
        run.frame();  // the copies start
        state.ResumeTiming();
        const int n = run.context->framesFor(30);
        for (int i = 0; i < n && !run.completed(); ++i, ++frames) total += run.frame();
    }
    state.counters["mean_frame_us"] = total / static_cast<double>(std::max(frames, 1L));
    state.counters["per_copy_us"] = total / static_cast<double>(std::max(frames, 1L)) / copies;
}
BENCHMARK(BM_ScaledLevel)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
