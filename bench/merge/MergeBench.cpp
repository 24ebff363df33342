// The merge-gate game on its shipped content, headless:
//  - BM_DraggedFrame: the board's work in one frame of a drag on "Level 3": the gate follows the
//    finger, its 136 parallel rays look for the holder under it through the Bullet world, the
//    outline and the in-game holder's tint follow. The finger swings between a merge-area holder,
//    an in-game holder and open ground, so every kind of frame is in the mean.
//  - BM_BotPlaysThreeLevels: the bot plays "Level 1" to "Level 3" from a fresh save, as autoplay
//    does. Counters: game seconds per wall second for the game's frames alone (sim_speed) and with
//    the bot's looking and dragging (with_bot_speed), and per second of processor time with the bot
//    (with_bot_cpu_speed): on a shared machine the wall clock also counts the waits for other
//    processes. Every purchase commits the save; the save file lies in memory (/dev/shm where there
//    is one), so the figures are the game's and not the disk's (bench_store measures the disk).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <memory>
#include <stdexcept>

#include "automation/BotRegistry.h"
#include "automation/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "game/merge/MergeAreaController.h"
#include "game/session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

struct MergeRun {
    explicit MergeRun(const std::string& store = {}) : session(options(store)) {
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<automation::ScriptContext>(session);
    }
    static game::SessionOptions options(const std::string& store) {
        game::SessionOptions o;
        o.storePath = store;
        o.variant = "merge-gates";
        o.contentDir = JP_SHIPPED_CONTENT;
        return o;
    }
    engine::Runtime& rt() { return session.runtime(); }
    void frames(int n) { context->frames(n); }
    game::GameSession session;
    std::unique_ptr<automation::ScriptContext> context;
};

engine::Vec2 screenOf(engine::Runtime& rt, const char* path) {
    engine::SceneObject* o = rt.activeScene().findPath(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    engine::Vec3 p = engine::Camera::main(rt)->worldToScreenPoint(o->position());
    return {p.x, p.y};
}

// A save folder in memory where the machine has a memory file system, else in the temporary
// folder; the save file (and the analytics log beside it) live there for one run.
std::filesystem::path memoryFolder() {
    std::filesystem::path dir =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return dir / ("jellypress-bench-merge-" + std::to_string(::getpid()));
}

void BM_DraggedFrame(benchmark::State& state) {
    MergeRun run;
    engine::Runtime& rt = run.rt();
    rt.loadScene("Level 3");
    run.frames(2);
    rt.input().queuePointerDown({540, 900});  // the start panel
    run.frames(1);
    rt.input().queuePointerUp();
    run.frames(30);
    const engine::Vec2 spots[] = {
        screenOf(rt, "Board/Holder 5"), screenOf(rt, "Board/Lane Holder 2"), {540, 1500}};
    rt.input().queuePointerDown(screenOf(rt, "Board/Holder 1"));
    run.frames(1);
    game::MergeAreaController* board = game::MergeAreaController::Instance();
    if (!board || !board->selectedObject) {
        state.SkipWithError("no gate was lifted");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        rt.input().queuePointerMove(spots[i++ % 3]);
        rt.input().beginFrame();
        board->onLateUpdate();
    }
    if (!board->selectedObject) state.SkipWithError("the drag ended");
}
BENCHMARK(BM_DraggedFrame)->Unit(benchmark::kMicrosecond);

void BM_BotPlaysThreeLevels(benchmark::State& state) {
    double game = 0, frameTime = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(memoryFolder());  // a fresh save every run
        std::filesystem::create_directories(memoryFolder());
        MergeRun run((memoryFolder() / "store.sqlite").string());
        engine::Runtime& rt = run.rt();
        run.frames(5);  // the loader brings up "Level 1"
        run.context->autoplay().start(
            automation::BotRegistry::instance().create("merge-gates", run.context->targets()));
        const double t0 = rt.time().unscaledTime();
        int completed = 0;
        bool shown = false;
        state.ResumeTiming();
        auto w0 = Clock::now();
        const std::clock_t c0 = std::clock();
        while (completed < 3 && rt.time().unscaledTime() - t0 < 600) {
            auto f0 = Clock::now();
            rt.frame();
            frameTime += std::chrono::duration<double>(Clock::now() - f0).count();
            run.context->autoplay().afterFrame();
            const bool now = run.context->view().panelIsA("LevelCompletedPanel");
            if (now && !shown) ++completed;
            shown = now;
        }
        wall += std::chrono::duration<double>(Clock::now() - w0).count();
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        state.PauseTiming();
        if (completed < 3) state.SkipWithError("the bot did not complete the three levels");
        game += rt.time().unscaledTime() - t0;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(memoryFolder());
    state.counters["sim_speed"] = game / frameTime;
    state.counters["with_bot_speed"] = game / wall;
    state.counters["with_bot_cpu_speed"] = game / cpu;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlaysThreeLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
