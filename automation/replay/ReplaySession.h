#pragma once
// A game session set up as a replay's recording started: the same variant, seed, frame time,
// screen, scene, store and remote configuration, on a throwaway store so that watching a replay
// never touches a player's save. A replay recorded with other content is refused unless forced.
#include <memory>
#include <string>

#include "game/session/GameSession.h"
#include "game/session/ReplayFile.h"

namespace automation {

struct ReplayOpenOptions {
    std::string path;
    std::string contentDir;  // empty: the shipped content
    bool force = false;      // play it even when the content differs
    bool headless = true;
};

class ReplaySession {
  public:
    ~ReplaySession();
    // Reads the replay and prepares its session with the content loaded; null with the reason.
    // `warning` tells of a content mismatch that `force` let through.
    static std::unique_ptr<ReplaySession> open(const ReplayOpenOptions& options, std::string& error,
                                               std::string& warning);

    game::GameSession& session() { return *session_; }
    const game::Replay& replay() const { return replay_; }

  private:
    ReplaySession() = default;
    bool prepare(const ReplayOpenOptions& options, std::string& error, std::string& warning);
    void seedStore();

    game::Replay replay_;
    std::string folder_;  // holds the recorded remote configuration
    std::unique_ptr<game::GameSession> session_;
};

}  // namespace automation
