#pragma once
// The figures of a board game's bot playing its first levels from a fresh save, as autoplay does.
// Counters: game seconds per wall second for the game's frames alone (sim_speed) and with the
// bot's looking and dragging (with_bot_speed), per second of processor time with the bot
// (with_bot_cpu_speed): on a shared machine the wall clock also counts the waits for other
// processes; and the game seconds a run takes (game_s). The save lies in memory where the machine
// has a memory file system, so the figures are the game's and not the disk's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "automation/bots/BotRegistry.h"
#include "automation/run/SessionRig.h"

namespace benchrun {

// A fresh, empty folder for one run's save file (and the analytics log beside it).
inline std::filesystem::path memoryFolder(const std::string& name) {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto dir = base / ("jellypress-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void botPlaysLevels(benchmark::State& state, const std::string& variant, const std::string& contentDir,
                           int levels) {
    using Clock = std::chrono::steady_clock;
    double game = 0, frameTime = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = memoryFolder(variant);  // a fresh save every run
        automation::SessionRig run(variant, contentDir, (dir / "store.sqlite").string());
        engine::Runtime& rt = run.rt();
        run.frames(5);  // the loader brings up "Level 1"
        run.context->autoplay().start(
            automation::BotRegistry::instance().create(variant, run.context->targets()));
        const double t0 = rt.time().unscaledTime();
        int completed = 0;
        bool shown = false;
        state.ResumeTiming();
        auto w0 = Clock::now();
        const std::clock_t c0 = std::clock();
        while (completed < levels && rt.time().unscaledTime() - t0 < 600) {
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
        if (completed < levels) state.SkipWithError("the bot did not complete the levels");
        game += rt.time().unscaledTime() - t0;
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["sim_speed"] = game / frameTime;
    state.counters["with_bot_speed"] = game / wall;
    state.counters["with_bot_cpu_speed"] = game / cpu;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
}

}  // namespace benchrun
