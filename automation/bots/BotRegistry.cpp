/*
 * Picks a bot from a table that is filled once, on the first call to `instance`. An entry pairs a
 * factory with a variant, a mode type or both. `create` drops the entries that don't fit the
 * variant or the scene, ranks the rest and calls only the winner's factory, so no other bot is
 * built.
 */
#include "automation/bots/BotRegistry.h"

#include "automation/bots/ClickerBot.h"
#include "automation/bots/IdleBot.h"
#include "automation/bots/MergeGateBot.h"
#include "automation/bots/MergeRunnerBot.h"
#include "automation/bots/PressRunnerBot.h"
#include "automation/bots/TapThroughBot.h"
#include "automation/targets/TargetResolver.h"
#include "engine/core/TypeRegistry.h"

namespace automation {

BotRegistry& BotRegistry::instance() {
    static BotRegistry registry = [] {
        BotRegistry r;
        r.add("", "RunnerGameController", [] { return std::make_unique<PressRunnerBot>(); });
        r.add("", "MergeClickerGameController", [] { return std::make_unique<ClickerBot>(); });
        r.add("idle", "ArcadeIdleGameController", [] { return std::make_unique<IdleBot>(); });
        r.add("merge-gates", "", [] { return std::make_unique<MergeGateBot>(); });
        // Its scenes carry the press runner's controller for the coins: the variant decides.
        r.add("merge-runner", "", [] { return std::make_unique<MergeRunnerBot>(); });
        // Scores 3 in `create`, above the 2 of the plain controller entry; the variant-only entry
        // before it scores 1 and would lose to the press runner.
        r.add("merge-runner", "RunnerGameController", [] { return std::make_unique<MergeRunnerBot>(); });
        return r;
    }();
    return registry;
}

void BotRegistry::add(std::string variant, std::string modeType, Factory factory) {
    entries_.push_back({std::move(variant), std::move(modeType), std::move(factory)});
}

std::unique_ptr<Bot> BotRegistry::create(const std::string& variant, const TargetResolver& scene) const {
    auto modeMatches = [&](const Entry& e) {
        if (e.modeType.empty()) return true;
        const engine::TypeInfo* t = engine::TypeRegistry::instance().find(e.modeType);
        // A type name the registry doesn't know counts as no match.
        return t && scene.findComponent(*t) != nullptr;
    };
    // Rank: variant and mode both named, then the mode alone, then the variant alone.
    const Entry* best = nullptr;
    int bestRank = -1;
    for (const Entry& e : entries_) {
        if (!e.variant.empty() && e.variant != variant) continue;
        if (!modeMatches(e)) continue;
        int rank = (e.modeType.empty() ? 0 : 2) + (e.variant.empty() ? 0 : 1);
        // Strictly greater, so between equal ranks the entry added first wins.
        if (rank > bestRank) best = &e, bestRank = rank;
    }
    if (best) return best->factory();
    return std::make_unique<TapThroughBot>();
}

}  // namespace automation
