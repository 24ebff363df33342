// The merge clicker's shipped level played headlessly by its bot, as `--autoplay --seconds` does:
//  - BM_TenBallsWithBot: a saved board of ten balls (two of each level, so the bot keeps merging
//    and buying them back), 120 game seconds of bouncing, tapping, merging and buying. Counters:
//    game seconds per wall second for the game's frames alone (sim_speed) and with the bot's
//    looking and tapping (with_bot_speed), both without the frames that commit the save file
//    (their SQLite transaction waits for the disk; bench_store measures it), and everything
//    included (overall_speed); the costliest frame apart from saving ones (max_frame_us).
//  - BM_FreshGameWithBot: the first 300 game seconds of a fresh save, the bot growing the board
//    from nothing; the same counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "automation/bots/BotRegistry.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/clicker/MergeClickerGameController.h"
#include "game/session/GameSession.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ClickerPlay {
    // With no balls, a first run: the content's starting money and an empty board.
    explicit ClickerPlay(const std::string& balls) : session(options()) {
        std::string error;
        if (!session.loadContent(error)) throw std::runtime_error(error);
        if (!balls.empty()) {
            auto* store = session.runtime().service<engine::Store>();
            store->setFloat("Version", 1);
            store->setFloat("TotalCurrency", 0);
            store->setString(game::ClickerBoard::kBallsKey, balls);
        }
        if (!session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<automation::ScriptContext>(session);
        // The loader brings the level up; then the level's own bot taps into play.
        for (int i = 0; i < 600 && !game::MergeClickerGameController::instance.get(); ++i) context->frame();
        context->autoplay().start(automation::BotRegistry::instance().create("clicker", context->targets()));
        for (int i = 0; i < 600 && !game::PanelManager::IsPanelActive<game::GamePlayPanel>(); ++i)
            context->frame();
        if (!game::PanelManager::IsPanelActive<game::GamePlayPanel>())
            throw std::runtime_error("no clicker play");
        if (context->autoplay().bot()->name() != "clicker") throw std::runtime_error("not the clicker's bot");
    }

    static game::SessionOptions options() {
        game::SessionOptions o;
        o.variant = "clicker";
        o.contentDir = JP_SHIPPED_CONTENT;
        return o;
    }

    int saves() { return session.runtime().service<engine::Store>()->saveCount(); }

    game::GameSession session;
    std::unique_ptr<automation::ScriptContext> context;
};

void play(benchmark::State& state, const std::string& balls, double seconds) {
    double game = 0, frameTime = 0, botTime = 0, wall = 0, maxFrame = 0;
    int savingFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClickerPlay run(balls);
        engine::Runtime& rt = run.session.runtime();
        const int frames = run.context->framesFor(seconds);
        state.ResumeTiming();
        const auto w0 = Clock::now();
        for (int i = 0; i < frames; ++i) {
            const int saves = run.saves();
            const auto t0 = Clock::now();
            rt.frame();
            const auto t1 = Clock::now();
            run.context->autoplay().afterFrame();
            const auto t2 = Clock::now();
            if (run.saves() != saves) {
                ++savingFrames;
                continue;
            }
            const double cost = std::chrono::duration<double>(t1 - t0).count();
            frameTime += cost;
            botTime += std::chrono::duration<double>(t2 - t1).count();
            maxFrame = std::max(maxFrame, cost * 1e6);
        }
        wall += std::chrono::duration<double>(Clock::now() - w0).count();
        game += frames * rt.frameDt();
    }
    state.counters["sim_speed"] = game / frameTime;
    state.counters["with_bot_speed"] = game / (frameTime + botTime);
    state.counters["overall_speed"] = game / wall;
    state.counters["max_frame_us"] = maxFrame;
    state.counters["saving_frames"] = savingFrames / static_cast<double>(state.iterations());
}

void BM_TenBallsWithBot(benchmark::State& state) {
    play(state, "0:0,1:0,2:1,3:1,4:2,5:2,6:3,7:3,8:4,9:4", 120);
}
BENCHMARK(BM_TenBallsWithBot)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FreshGameWithBot(benchmark::State& state) {
    play(state, "", 300);
}
BENCHMARK(BM_FreshGameWithBot)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
