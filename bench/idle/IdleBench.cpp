// The idle game's shipped levels played headlessly:
//  - BM_LargestLevel: "Level 3" (three sites, the longest walks) from the start panel to the
//    level-completed panel, played by the idle bot as autoplay does. Counters: game seconds per
//    wall second with the bot's looking and walking (sim_speed) and the level's game seconds.
//  - BM_FrameWith200Resources: one frame of "Level 3" while 200 resources are in play, 100 piled
//    in the collect zones and 100 carried on the walking character's back (mean_frame_us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "automation/bots/BotRegistry.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/core/Variables.h"
#include "game/idle/CollectZoneController.h"
#include "game/idle/IdlePlayerController.h"
#include "game/session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLargestLevel = 3;
constexpr double kLevelSecondsLimit = 600;

struct IdleRun {
    explicit IdleRun(int level) : session(options()) {
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<automation::ScriptContext>(session);
        engine::Runtime& rt = session.runtime();
        rt.service<engine::Store>()->setFloat("Version", 1);
        rt.service<engine::Store>()->setInt("Level", level);
        rt.loadScene("Level " + std::to_string(level));
        rt.frame();
    }

    static game::SessionOptions options() {
        game::SessionOptions o;
        o.variant = "idle";
        o.contentDir = JP_SHIPPED_CONTENT;
        return o;
    }

    engine::Runtime& rt() { return session.runtime(); }
    bool completed() const { return context->view().panelIsA("LevelCompletedPanel"); }

    // A tap on the start panel, as a player begins the level.
    void start() {
        rt().input().queuePointerDown({540, 900});
        rt().frame();
        rt().input().queuePointerUp();
        rt().frame();
    }

    game::GameSession session;
    std::unique_ptr<automation::ScriptContext> context;
};

void BM_LargestLevel(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        IdleRun run(kLargestLevel);
        run.context->autoplay().start(
            automation::BotRegistry::instance().create("idle", run.context->targets()));
        const double from = run.rt().time().time();
        auto t0 = Clock::now();
        while (!run.completed() && run.rt().time().time() - from < kLevelSecondsLimit) {
            run.rt().frame();
            run.context->autoplay().afterFrame();
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += run.rt().time().time() - from;
        if (!run.completed()) state.SkipWithError("the bot did not complete the level");
    }
    state.counters["sim_speed"] = gameSeconds / wallSeconds;
    state.counters["level_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LargestLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// Fills the collect zones' piles and the character's back with 100 resources each.
void pileUp(IdleRun& run) {
    engine::Scene& scene = run.rt().activeScene();
    std::vector<game::CollectZoneController*> zones;
    game::IdlePlayerController* player = nullptr;
    scene.forEachObject([&](engine::SceneObject& o) {
        if (auto* z = o.getComponent<game::CollectZoneController>()) zones.push_back(z);
        if (auto* p = o.getComponent<game::IdlePlayerController>()) player = p;
    });
    if (zones.empty() || !player) throw std::runtime_error("Level 3 has no collect zones or character");
    // Each zone's capacity is its share, so production stops there and the count stays at 200.
    for (auto* z : zones) z->totalCapacity = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        game::CollectZoneController* z = zones[i % zones.size()];
        ++z->totalCapacity;
        z->CreateNewResource();
    }
    player->maxResourceCapacity = std::make_shared<game::FloatVariable>();
    player->maxResourceCapacity->Value = 100;
    auto type = zones[0]->resourceData;
    for (int i = 0; i < 100; ++i) player->GetResource(*type->resourcePrefab->instantiate(scene), type);
}

void BM_FrameWith200Resources(benchmark::State& state) {
    IdleRun run(kLargestLevel);
    run.start();
    pileUp(run);
    // Walk in a slow circle with the joystick, so the stack rides along and turns.
    run.rt().input().queuePointerDown({540, 500});
    run.rt().frame();
    for (int i = 0; i < 60; ++i) run.rt().frame();
    int n = 0;
    double total = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(n) * 0.01f;
        run.rt().input().queuePointerMove({540 + 40 * std::cos(a), 500 + 40 * std::sin(a)});
        auto t0 = Clock::now();
        run.rt().frame();
        total += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        ++n;
    }
    state.counters["mean_frame_us"] = total / n;
}
BENCHMARK(BM_FrameWith200Resources)->Unit(benchmark::kMicrosecond);

}  // namespace
