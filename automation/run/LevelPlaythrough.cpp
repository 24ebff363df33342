#include "automation/run/LevelPlaythrough.h"

#include <chrono>
#include <cmath>
#include <ostream>

#include "automation/bots/MergeRunnerBoard.h"
#include "automation/protocol/ObjectJson.h"
#include "automation/run/SceneLoadCounter.h"
#include "automation/targets/TargetResolver.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/Store.h"

namespace automation {

namespace {

// Rounds to a whole number of 1/perUnit steps (divides last, so 0.204 prints as 0.204).
double rounded(double v, double perUnit) {
    return std::round(v * perUnit) / perUnit;
}

// The sum of the saved upgrade levels: every "<upgrade>Level" key but the player's own "Level".
int upgradeLevels(engine::Runtime& rt) {
    const engine::Store* store = rt.service<engine::Store>();
    if (!store) return 0;
    int sum = 0;
    for (const std::string& key : store->keys()) {
        const bool upgradeKey = key != "Level" && key.size() > 5 && key.ends_with("Level");
        if (upgradeKey) sum += store->findInt(key).value_or(0);
    }
    return sum;
}

SceneLoadCounter& loadCounter(engine::Runtime& rt) {
    if (auto* c = rt.service<SceneLoadCounter>()) return *c;
    return rt.emplaceService<SceneLoadCounter>(rt);
}

}  // namespace

LevelPlaythrough::LevelPlaythrough(ScriptContext& context, PlaythroughLimits limits)
    : context_(context), limits_(limits) {
    loadCounter(context_.runtime());
}

bool LevelPlaythrough::runUntil(double seconds, const std::function<bool()>& done) {
    const int maxFrames = context_.framesFor(seconds);
    for (int i = 0; i < maxFrames && !context_.quitRequested(); ++i) {
        if (done()) return true;
        context_.frame();
    }
    return done();
}

std::string LevelPlaythrough::outcome() const {
    const BotView& view = context_.view();
    if (view.panelIsA("LevelCompletedPanel")) return "completed";
    if (view.panelIsA("GameOverPanel")) return "failed";
    return {};
}

LevelReport LevelPlaythrough::playOne() {
    engine::Runtime& rt = context_.runtime();
    SceneLoadCounter& loads = loadCounter(rt);
    game::GameSession& session = context_.session();
    LevelReport r;
    if (!context_.autoplay().on()) context_.startModeBot();
    // A new level is a level scene loaded after the previous level began.
    const std::uint64_t after = loadsSeen_;
    bool started = runUntil(limits_.startSeconds, [&] {
        return isLevelScene(rt.activeScene().name()) && (!playedOne_ || loads.count() > after);
    });
    r.level = session.savedInt("Level").value_or(0);
    r.scene = rt.activeScene().name();
    if (!started) {
        r.result = "timeout";
        return r;
    }
    context_.startModeBot();  // the level's own mode picks its bot
    // A saved board is rebuilt on the scene's first frame.
    runUntil(0.05, [] { return false; });
    r.boardAtStart = MergeRunnerBoard::describe(rt);
    // Money is followed frame by frame, so what a board bought during the level shows as spent
    // instead of being taken from what the level banked.
    double lastMoney = session.savedFloat("TotalCurrency").value_or(0), spent = 0, gained = 0;
    const auto followMoney = [&] {
        const double now = session.savedFloat("TotalCurrency").value_or(0);
        (now < lastMoney ? spent : gained) += std::abs(now - lastMoney);
        lastMoney = now;
    };
    const int upgrades0 = upgradeLevels(rt);
    const double t0 = loads.count() > 0 ? loads.lastLoadTime() : rt.time().unscaledTime();
    const auto wall0 = std::chrono::steady_clock::now();
    const std::uint64_t loads0 = loads.count();
    bool ended = runUntil(limits_.levelSeconds, [&] {
        followMoney();
        return !outcome().empty() || loads.count() != loads0;
    });
    r.result = ended ? outcome() : context_.quitRequested() ? "stopped" : "timeout";
    readModeCounts(r);
    r.board = MergeRunnerBoard::describe(rt);
    if (r.result.empty()) r.result = "restarted";  // the scene reloaded with no result shown
    r.gameSeconds = rt.time().unscaledTime() - t0;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const auto movedOn = [&] { return loads.count() != loads0; };
    runUntil(limits_.bankSeconds, [&] {
        followMoney();
        return movedOn();
    });
    followMoney();
    r.money = gained;
    r.spent = spent;
    runUntil(limits_.settleSeconds, movedOn);
    r.upgrades = upgradeLevels(rt) - upgrades0;
    r.highscore = session.savedFloat("HighscoreZPos");
    playedOne_ = true;
    loadsSeen_ = loads0;  // any load after this level began brings the next one, even during the settle
    return r;
}

void LevelPlaythrough::readModeCounts(LevelReport& r) const {
    const engine::TypeInfo* base = engine::TypeRegistry::instance().find("GameController");
    engine::Component* mode = base ? context_.targets().findComponent(*base) : nullptr;
    const engine::TypeInfo* type = mode ? mode->type() : nullptr;
    if (!type) return;
    auto read = [&](const char* name) -> std::optional<double> {
        const engine::FieldInfo* f = type->field(name);
        if (!f) return std::nullopt;
        engine::Json v = f->get(type->instance(*mode));
        return v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt;
    };
    r.banked = read("moneyBanked");
    if (auto v = read("gatesBought")) r.gatesBought = static_cast<int>(*v);
    if (auto v = read("gatesMerged")) r.gatesMerged = static_cast<int>(*v);
}

std::string LevelPlaythrough::formatReport(const LevelReport& r) {
    OJson line{{"level", r.level},
               {"scene", r.scene},
               {"result", r.result},
               {"money", floatJson(static_cast<float>(r.money))},
               {"gameSeconds", rounded(r.gameSeconds, 1e3)},
               {"wallSeconds", rounded(r.wallSeconds, 1e3)},
               {"upgrades", r.upgrades},
               {"highscore", r.highscore ? floatJson(static_cast<float>(*r.highscore)) : OJson()}};
    if (r.spent > 0) line["spent"] = floatJson(static_cast<float>(r.spent));
    if (r.banked) line["banked"] = floatJson(static_cast<float>(*r.banked));
    if (r.gatesBought) line["gatesBought"] = *r.gatesBought;
    if (r.gatesMerged) line["gatesMerged"] = *r.gatesMerged;
    if (r.boardAtStart) line["boardAtStart"] = *r.boardAtStart;
    if (r.board) line["board"] = *r.board;
    return line.dump();
}

int LevelPlaythrough::play(int levels, std::ostream& out) {
    int code = 0;
    for (int i = 0; i < levels && !context_.runtime().quitRequested(); ++i) {
        LevelReport r = playOne();
        // A level is reported once its save is on disk, so a report never runs ahead of the file;
        // a save that failed is an error in the line.
        std::string line = formatReport(r);
        if (auto* store = context_.runtime().service<engine::Store>(); store && !store->flush()) {
            code = 1;
            line.pop_back();
            line += R"(,"error":"the progress could not be saved"})";
        }
        out << line << '\n';
        out.flush();
        if (r.result != "completed" && r.result != "failed") {
            code = 1;
            if (r.result == "timeout") break;
        }
    }
    context_.autoplay().stop();
    return code;
}

}  // namespace automation
