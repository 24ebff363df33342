#pragma once
// `--autoplay --seconds S` for the merge clicker, a mode with no level end: the bot plays S game
// seconds and one JSON line per game minute shows how the board and the money grow:
//   {"minute":M,"money":banked,"earned":banked this minute,"balls":[one,two,three,four,five],
//    "bought":B,"merges":G,"taps":T}
// and a last line sums the run up:
//   {"summary":true,"gameSeconds":S,"wallSeconds":W,"money":..,"earned":..,"balls":[..],
//    "bought":B,"merges":G,"taps":T,"highestLevel":"five","fiveAt":seconds or null}
// Bought and merges are the purchases of the two upgrades (their saved levels less one), taps the
// taps the game took.
#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "automation/protocol/ScriptContext.h"

namespace automation {

struct ClickerProgress {
    double gameSeconds = 0, wallSeconds = 0;
    double money = 0, earned = 0;
    std::array<int, 5> balls{};
    int bought = 0, merges = 0, taps = 0;
    std::optional<double> fiveAt;
};

class ClickerRun {
  public:
    explicit ClickerRun(ScriptContext& context);
    ~ClickerRun();

    // Plays `seconds` game seconds from the current save; 0 when the clicker was played, 1 when
    // no clicker level came up.
    int play(double seconds, std::ostream& out);
    // The state now (money and purchases from the save, balls from the board).
    ClickerProgress progress() const;

    static std::string minuteLine(int minute, const ClickerProgress& p, double earnedThisMinute);
    static std::string summaryLine(const ClickerProgress& p);

  private:
    void frame();

    ScriptContext& context_;
    std::shared_ptr<class TapCounter> taps_;
    double lastMoney_ = 0, earned_ = 0;
    std::optional<double> fiveAt_;
    int frames_ = 0;
};

}  // namespace automation
