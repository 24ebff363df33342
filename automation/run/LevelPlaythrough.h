#pragma once
// `--autoplay --levels N`: the bot plays N levels in a row from the current save, and one JSON
// line per level reports how it went:
//   {"level":L,"scene":"Level 1","result":"completed"|"failed"|"timeout","money":M,
//    "gameSeconds":G,"wallSeconds":W,"upgrades":U,"highscore":H}
// A level ends when the level-completed or game-over panel shows. Money is what the save's banked
// total gained over the level (before any purchase on its result panel); what a board bought
// during the level shows apart, as "spent" (left out when nothing was); upgrades the upgrade levels bought on
// its panels (the saved
// "<name>Level" keys); highscore the saved "HighscoreZPos" after it (null when never saved).
// A mode whose controller counts its play in the fields "moneyBanked", "gatesBought" and
// "gatesMerged" adds them to its lines as "banked", "gatesBought" and "gatesMerged", read as the
// level ends.
#include <iosfwd>
#include <optional>
#include <string>

#include "automation/protocol/ScriptContext.h"

namespace automation {

struct PlaythroughLimits {
    double levelSeconds = 600;  // game seconds before a level counts as a timeout
    double startSeconds = 60;   // game seconds to wait for a level scene to come up
    double bankSeconds = 1;     // after the result, for the banking animations to finish
    // Then until the bot moves on (a scene loads) or this runs out: the purchases on the result
    // panel belong to the level.
    double settleSeconds = 10;
};

struct LevelReport {
    int level = 0;
    std::string scene, result;
    double money = 0, spent = 0, gameSeconds = 0, wallSeconds = 0;
    int upgrades = 0;
    std::optional<double> highscore;
    std::optional<double> banked;
    std::optional<int> gatesBought, gatesMerged;
    std::optional<std::string> boardAtStart, board;  // a runner-merge board as the level found and left it
};

class LevelPlaythrough {
  public:
    LevelPlaythrough(ScriptContext& context, PlaythroughLimits limits = {});

    // Plays up to `levels` levels, printing a line for each; returns 0 when every level ended in a
    // result (completed or failed), else 1.
    int play(int levels, std::ostream& out);
    // Plays the next level to its end.
    LevelReport playOne();

    static bool isLevelScene(const std::string& name) { return name.rfind("Level ", 0) == 0; }
    static std::string formatReport(const LevelReport& r);

  private:
    bool runUntil(double seconds, const std::function<bool()>& done);
    std::string outcome() const;
    void readModeCounts(LevelReport& r) const;

    ScriptContext& context_;
    PlaythroughLimits limits_;
    bool playedOne_ = false;
    std::uint64_t loadsSeen_ = 0;  // scene loads when the previous level began
};

}  // namespace automation
