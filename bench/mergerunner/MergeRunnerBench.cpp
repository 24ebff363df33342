// The runner-merge game on its shipped content, headless:
//  - BM_SaveOneChange: one change on a full saved board ("Level 1", nine objects, two equipped)
//    written to the store file with its fsync, as every move, merge and equip does. The store lies
//    in the temporary folder on disk, not in memory: the commit is what is measured.
//  - BM_RebuildBoard: the nine holders rebuilding their saved objects from the store, as at a
//    scene load (the objects are made, placed and their holders told; nothing needs saving).
//  - BM_BotPlaysThreeLevels: the bot plays "Level 1" to "Level 3" from a fresh save. Counters:
//    game seconds per wall second for the frames alone (sim_speed) and with the bot (with_bot_speed),
//    and per second of processor time with the bot (with_bot_cpu_speed): on a shared machine the
//    wall clock also counts the waits for other processes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "automation/BotRegistry.h"
#include "automation/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"
#include "game/session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

// The save benchmarks write to the temporary folder on disk; the bot's run keeps its save in
// memory where the machine has a memory file system, so its figures are the game's, not the disk's.
std::filesystem::path folder(const char* what, bool inMemory = false) {
    const std::filesystem::path base =
        inMemory && std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto dir = base / ("jellypress-bench-mergerunner-" + std::string(what) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Run {
    explicit Run(const std::filesystem::path& store) : session(options(store)) {
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<automation::ScriptContext>(session);
    }
    static game::SessionOptions options(const std::filesystem::path& store) {
        game::SessionOptions o;
        o.storePath = store.string();
        o.variant = "merge-runner";
        o.contentDir = JP_SHIPPED_CONTENT;
        return o;
    }
    engine::Runtime& rt() { return session.runtime(); }
    void frames(int n) { context->frames(n); }
    game::RunnerHolderController* holder(int cell) {
        char name[16];
        std::snprintf(name, sizeof name, "Board/%02d Holder", cell);
        engine::SceneObject* o = rt().activeScene().findPath(name);
        return o ? o->getComponent<game::RunnerHolderController>() : nullptr;
    }
    // "Level 1" on the gameplay panel with an object on every merge-area holder.
    void fullBoard() {
        frames(5);
        rt().loadScene("Level 1");
        frames(3);
        auto* manager = game::RunnerMergeGameManager::Instance();
        for (int i = 0; i < 9; ++i)
            game::RunnerMergeAreaController::Instance()->CreateNewGate(i % 2 ? manager->ObjectType2
                                                                             : manager->ObjectType1);
        frames(12);
        holder(1)->SetBaseHolder(true);
        holder(2)->SetBaseHolder(true);
    }
    game::GameSession session;
    std::unique_ptr<automation::ScriptContext> context;
};

void BM_SaveOneChange(benchmark::State& state) {
    const auto dir = folder("save");
    Run run(dir / "store.sqlite");
    run.fullBoard();
    game::RunnerHolderController* h = run.holder(9);
    engine::SceneObject* object = h->GetCurrentObject();
    bool empty = false;
    for (auto _ : state) {
        h->SetCurrentObject(empty ? object : nullptr);
        empty = !empty;
    }
    h->SetCurrentObject(object);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMicrosecond);

void BM_RebuildBoard(benchmark::State& state) {
    const auto dir = folder("rebuild");
    Run run(dir / "store.sqlite");
    run.fullBoard();
    for (auto _ : state) {
        state.PauseTiming();
        // Take the objects off without touching the store, as a fresh scene has none.
        for (int cell = 1; cell <= 9; ++cell) {
            game::RunnerHolderController* h = run.holder(cell);
            if (engine::SceneObject* o = h->GetCurrentObject()) o->destroy();
            h->currentGate = nullptr;
        }
        run.frames(1);
        state.ResumeTiming();
        for (int cell = 1; cell <= 9; ++cell) {
            game::RunnerHolderController* h = run.holder(cell);
            h->InitializeSavedObjects();
            if (h->GetBaseHolder()) h->BaseReportStart();
        }
        state.PauseTiming();
        run.frames(12);  // the objects settle
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RebuildBoard)->Unit(benchmark::kMicrosecond);

void BM_BotPlaysThreeLevels(benchmark::State& state) {
    double game = 0, frameTime = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = folder("bot", true);
        Run run(dir / "store.sqlite");
        engine::Runtime& rt = run.rt();
        run.frames(5);
        run.context->autoplay().start(
            automation::BotRegistry::instance().create("merge-runner", run.context->targets()));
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
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["sim_speed"] = game / frameTime;
    state.counters["with_bot_speed"] = game / wall;
    state.counters["with_bot_cpu_speed"] = game / cpu;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlaysThreeLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
