/*
 * Lets a bot play the clicker for a span of game time and prints JSON: a line per full minute,
 * then a summary. play() waits for the level, then calls frame() repeatedly; that advances the
 * game and updates the running totals, which progress() joins with the saved values and the live
 * board. Taps are counted from the log, through a sink attached from constructor to destructor.
 * The last known money must be set before the first counted frame, or savings from before the run
 * would count as earned.
 */
#include "automation/run/ClickerRun.h"

#include <chrono>
#include <ostream>

#include "automation/protocol/ObjectJson.h"
#include "engine/core/Log.h"
#include "game/clicker/AddBallUpgradeButtonController.h"
#include "game/clicker/MergeBallUpgradeButtonController.h"
#include "game/clicker/MergeClickerGameController.h"
#include "game/core/Variables.h"

namespace automation {

// Counts the taps the game took: each logs one "Screen Pressed" line.
class TapCounter : public engine::LogSink {
  public:
    // The whole text and the level must match, so rewording that log line in the game would leave
    // the count at 0.
    void write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Debug && line.text == "Screen Pressed") ++count;
    }
    int count = 0;
};

namespace {

constexpr double kMinute = 60;
constexpr double kStartSeconds = 30;  // for the clicker's level to come up

// Derives the number bought from the saved upgrade level, which starts at 1: level 4 means 3
// bought, and a level never saved means 0. A scene without the button, or a button without its
// variable, also gives 0.
template <class Button>
int purchases(engine::Runtime& rt, const game::GameSession& session) {
    const Button* button = rt.activeScene().findComponent<Button>(true);
    if (!button || !button->upgradeVar) return 0;
    return session.savedInt(button->upgradeVar->UpgradeName + "Level").value_or(1) - 1;
}

OJson ballsJson(const std::array<int, 5>& balls) {
    OJson list = OJson::array();
    for (int n : balls) list.push_back(n);
    return list;
}

// Keeps three decimals: 12.34567 becomes 12.346.
double rounded(double v) {
    return std::round(v * 1000) / 1000;
}

}  // namespace

// The counter is shared because the log writes to it while progress() reads it.
ClickerRun::ClickerRun(ScriptContext& context) : context_(context), taps_(std::make_shared<TapCounter>()) {
    context_.runtime().log().addSink(taps_);
}

ClickerRun::~ClickerRun() {
    context_.runtime().log().removeSink(taps_);
}

// Fills everything but wallSeconds, which play() sets for the summary. Without a controller the
// balls are not counted.
ClickerProgress ClickerRun::progress() const {
    engine::Runtime& rt = context_.runtime();
    game::GameSession& session = context_.session();
    ClickerProgress p;
    p.money = session.savedFloat("TotalCurrency").value_or(0);
    p.earned = earned_;
    // A ball's level is used as an index into five counts, so it must lie between 0 and 4.
    if (auto* c = game::MergeClickerGameController::instance.get())
        for (const auto& ball : c->board().balls) ++p.balls[static_cast<std::size_t>(ball.level)];
    p.bought = purchases<game::AddBallUpgradeButtonController>(rt, session);
    p.merges = purchases<game::MergeBallUpgradeButtonController>(rt, session);
    p.taps = taps_->count;
    p.fiveAt = fiveAt_;
    // Multiplying assumes one frame time for the whole run: 3600 frames of 1/60 s make 60 seconds.
    p.gameSeconds = frames_ * rt.frameDt();
    return p;
}

void ClickerRun::frame() {
    context_.frame();
    ++frames_;
    // Banking raises the saved total, purchases lower it: the rises are what the balls earned.
    const double money = context_.session().savedFloat("TotalCurrency").value_or(0);
    // Saved money going 100, 130, 90, 110 adds 30 and then 20, so 50 is earned although the total
    // rose by 10.
    if (money > lastMoney_) earned_ += money - lastMoney_;
    lastMoney_ = money;
    // Set once, in the first counted frame with a ball in the fifth list. The size is tested
    // before index 4 is read.
    if (!fiveAt_)
        if (auto* c = game::MergeClickerGameController::instance.get())
            if (c->ballsInGame.size() == 5 && !c->ballsInGame[4].empty())
                fiveAt_ = frames_ * context_.runtime().frameDt();
}

int ClickerRun::play(double seconds, std::ostream& out) {
    context_.startModeBot();
    const int startFrames = context_.framesFor(kStartSeconds);
    // These frames go through the context and not through frame(), so waiting for the level adds
    // nothing to the game time or the earnings. The wait ends as soon as the controller exists.
    for (int i = 0; i < startFrames && !game::MergeClickerGameController::instance.get(); ++i)
        context_.frame();
    if (!game::MergeClickerGameController::instance.get()) {
        // The error goes to `out` as JSON too, so a reader of the output meets one format.
        out << OJson{{"error", "no clicker level came up"}}.dump() << '\n';
        return 1;
    }
    context_.startModeBot();  // the level's own mode picks its bot
    // The baseline for frame(): money already saved at this point is not counted as earned.
    lastMoney_ = context_.session().savedFloat("TotalCurrency").value_or(0);
    const auto wall0 = std::chrono::steady_clock::now();
    const int total = context_.framesFor(seconds), perMinute = context_.framesFor(kMinute);
    double earnedBefore = 0;
    for (int i = 1; i <= total && !context_.quitRequested(); ++i) {
        frame();
        // A line is due when the frame number is a multiple of a minute's frames. A run of 150
        // seconds prints minutes 1 and 2, and its last 30 seconds show only in the summary.
        if (i % perMinute != 0) continue;
        out << minuteLine(i / perMinute, progress(), earned_ - earnedBefore) << '\n';
        out.flush();
        // Remembering the total here makes the next line show that minute's earnings alone.
        earnedBefore = earned_;
    }
    // Reached after a quit request as well, so a run cut short still gets its summary.
    ClickerProgress p = progress();
    p.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    out << summaryLine(p) << '\n';
    context_.autoplay().stop();
    return 0;
}

std::string ClickerRun::minuteLine(int minute, const ClickerProgress& p, double earnedThisMinute) {
    return OJson{{"minute", minute},
                 {"money", floatJson(static_cast<float>(p.money))},
                 {"earned", floatJson(static_cast<float>(earnedThisMinute))},
                 {"balls", ballsJson(p.balls)},
                 {"bought", p.bought},
                 {"merges", p.merges},
                 {"taps", p.taps}}
        .dump();
}

// The highest level is the last index with a count above zero: counts of 0, 3, 0, 1, 0 give 3.
// With no balls it stays -1. A level for which levelWord() has no word is written as null, as is
// fiveAt when it was never reached.
std::string ClickerRun::summaryLine(const ClickerProgress& p) {
    int highest = -1;
    for (int level = 0; level < 5; ++level)
        if (p.balls[static_cast<std::size_t>(level)] > 0) highest = level;
    auto word = game::BallController::levelWord(highest);
    return OJson{{"summary", true},
                 {"gameSeconds", rounded(p.gameSeconds)},
                 {"wallSeconds", rounded(p.wallSeconds)},
                 {"money", floatJson(static_cast<float>(p.money))},
                 {"earned", floatJson(static_cast<float>(p.earned))},
                 {"balls", ballsJson(p.balls)},
                 {"bought", p.bought},
                 {"merges", p.merges},
                 {"taps", p.taps},
                 {"highestLevel", word ? OJson(*word) : OJson()},
                 {"fiveAt", p.fiveAt ? OJson(rounded(*p.fiveAt)) : OJson()}}
        .dump();
}

}  // namespace automation
