// The runner-merge game on its shipped content, headless:
//  - BM_SaveOneChange: one change on a full saved board ("Level 1", nine objects, two equipped)
//    written to the store file with its fsync, as every move, merge and equip does. The store lies
//    in the temporary folder on disk, not in memory: the commit is what is measured.
//  - BM_RebuildBoard: the nine holders rebuilding their saved objects from the store, as at a
//    scene load (the objects are made, placed and their holders told; nothing needs saving).
//  - BM_BotPlaysThreeLevels: the bot plays "Level 1" to "Level 3" from a fresh save (the counters:
//    bench/BotPlaysLevels.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "automation/run/SessionRig.h"
#include "bench/BotPlaysLevels.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"

namespace {

// The save benchmarks write to the temporary folder on disk: the commit is what they measure.
std::filesystem::path diskFolder(const char* what) {
    auto dir = std::filesystem::temp_directory_path() /
               ("jellypress-bench-mergerunner-" + std::string(what) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Run : automation::SessionRig {
    explicit Run(const std::filesystem::path& store)
        : SessionRig("merge-runner", JP_SHIPPED_CONTENT, store.string()) {}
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
};

void BM_SaveOneChange(benchmark::State& state) {
    const auto dir = diskFolder("save");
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
    const auto dir = diskFolder("rebuild");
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
    benchrun::botPlaysLevels(state, "merge-runner", JP_SHIPPED_CONTENT, 3);
}
BENCHMARK(BM_BotPlaysThreeLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
