// The merge-gate game on its shipped content, headless:
//  - BM_DraggedFrame: the board's work in one frame of a drag on "Level 3": the gate follows the
//    finger, its 136 parallel rays look for the holder under it through the Bullet world, the
//    outline and the in-game holder's tint follow. The finger swings between a merge-area holder,
//    an in-game holder and open ground, so every kind of frame is in the mean.
//  - BM_BotPlaysThreeLevels: the bot plays "Level 1" to "Level 3" from a fresh save, as autoplay
//    does (the counters: bench/BotPlaysLevels.h). Every purchase commits the save; the save file
//    lies in memory, so the figures are the game's and not the disk's (bench_store measures the disk).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "automation/run/SessionRig.h"
#include "bench/BotPlaysLevels.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "game/merge/MergeAreaController.h"

namespace {

engine::Vec2 screenOf(engine::Runtime& rt, const char* path) {
    engine::SceneObject* o = rt.activeScene().findPath(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    engine::Vec3 p = engine::Camera::main(rt)->worldToScreenPoint(o->position());
    return {p.x, p.y};
}

void BM_DraggedFrame(benchmark::State& state) {
    automation::SessionRig run("merge-gates", JP_SHIPPED_CONTENT);
    engine::Runtime& rt = run.rt();
    rt.loadScene("Level 3");
    run.frames(2);
    rt.input().queuePointerDown({540, 900});  // the start panel
    run.frames(1);
    rt.input().queuePointerUp();
    run.frames(30);
    const engine::Vec2 spots[] = {
        screenOf(rt, "Board/Holder 5"), screenOf(rt, "Board/Lane Holder 2"), {540, 1500}};
    rt.input().queuePointerDown(screenOf(rt, "Board/Holder 1/Merge Gate/Body"));  // the gate as it shows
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
    benchrun::botPlaysLevels(state, "merge-gates", JP_SHIPPED_CONTENT, 3);
}
BENCHMARK(BM_BotPlaysThreeLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
