// Replays, headless:
//  - BM_ReplayLevel5: a recorded session of the press runner's bot playing Level 5 to the
//    level-completed panel, replayed as fast as it can. Counters: the recorded session's seconds
//    per wall second of replaying (x_real_time; autoplay's target is 300), the file's size
//    (file_bytes) and its size per minute of play (bytes_per_minute).
//  - BM_WindowedMinute: the replay file of a minute of windowed play at its worst for the file: a
//    frame time from the wall clock every frame and the finger dragging all the time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplaySession.h"
#include "automation/run/HeadlessRun.h"
#include "engine/core/Runtime.h"
#include "game/session/GameSession.h"
#include "game/session/ReplayRecorder.h"
#include "game/session/SessionPaths.h"

namespace {

namespace fs = std::filesystem;

// The bot plays Level 5 from a save that stands there; the replay is written to `path`.
void recordLevel5(const std::string& path) {
    automation::CommandLine line;
    line.headless = true;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    std::istringstream script(
        "store set int Level 5\nboot\nframes 30\nautoplay on\n"
        "until LevelCompletedPanel 600\nframes 60\nreplay save " +
        path + "\n");
    std::ostringstream out, err;
    automation::runHeadlessScript(line, script, out, err);
    if (out.str().find("\"ok\":false") != std::string::npos) throw std::runtime_error(out.str());
}

void BM_ReplayLevel5(benchmark::State& state) {
    const std::string folder = game::makeTemporaryFolder();
    const std::string path = folder + "/level5.replay";
    recordLevel5(path);
    double played = 0, wall = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error, warning;
        auto replay =
            automation::ReplaySession::open({path, JP_SHIPPED_CONTENT, false, true}, error, warning);
        if (!replay) {
            state.SkipWithError(error.c_str());
            break;
        }
        automation::ScriptContext context(replay->session());
        automation::ReplayPlayer player(context, replay->replay());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        frames = player.playToEnd();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        played += context.runtime().time().unscaledTime();
    }
    const double bytes = static_cast<double>(fs::file_size(path));
    state.counters["x_real_time"] = played / wall;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["file_bytes"] = bytes;
    state.counters["bytes_per_minute"] = bytes / (played / static_cast<double>(state.iterations()) / 60);
    fs::remove_all(folder);
}
BENCHMARK(BM_ReplayLevel5)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowedMinute(benchmark::State& state) {
    const std::string folder = game::makeTemporaryFolder();
    double bytes = 0;
    for (auto _ : state) {
        game::SessionOptions o;
        o.contentDir = JP_SHIPPED_CONTENT;
        o.headless = false;
        o.storePath = folder + "/store.sqlite";
        game::GameSession session(o);
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        engine::Runtime& rt = session.runtime();
        rt.input().queuePointerDown({540, 600});
        for (int i = 0; i < 3600; ++i) {
            rt.input().queuePointerMove({540.0f + static_cast<float>((i * 7) % 300), 600});
            rt.frame(0.0160f + 0.0001f * static_cast<float>((i * 13) % 17));  // a wall clock's jitter
        }
        const std::string path = folder + "/minute.replay";
        if (std::string failed = game::ReplayRecorder::of(rt)->save(path); !failed.empty())
            throw std::runtime_error(failed);
        bytes = static_cast<double>(fs::file_size(path));
    }
    state.counters["bytes_per_minute"] = bytes;
    fs::remove_all(folder);
}
BENCHMARK(BM_WindowedMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
