#pragma once
// Keeps the replay of the session as it is played: the set-up, the store as it was at the start,
// and every outside event with its frame (the frame's pointer state, typed text, frame time and
// screen size as the input step sees them; going to the background and back; protocol commands
// and keys that act other than through input). Memory stays bounded: events are small and a
// recording that would outgrow its limit stops with a clear message instead of cutting itself.
//
// When an exception escapes the session or the process aborts (a failed assertion in a debug
// build), the replay so far is written beside the save and its path goes to standard error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/math/Vec.h"
#include "game/session/ReplayFile.h"
#include "game/session/SessionOptions.h"

namespace engine {
class Runtime;
}

namespace game {

class ReplayRecorder : public engine::Service {
  public:
    // `contentFolder` is the variant's folder (hashed when a replay is saved); `saveFolder` holds
    // the remote configuration the session reads; crash replays go to `crashFolder`.
    ReplayRecorder(engine::Runtime& runtime, const SessionOptions& options, std::string contentFolder,
                   const std::string& saveFolder, std::string crashFolder);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    static ReplayRecorder* of(engine::Runtime& runtime);

    void inputStep() override;
    void appPause(bool paused) override;
    // A protocol command that changes the game by other means than input, given between frames.
    void recordCommand(const std::vector<std::string>& words);
    // A key with an action of its own, pressed between frames.
    void recordKey(const std::string& name);
    // Starts over from the store and the screen as they are now (a replay seeds its store first).
    void restart();

    // The session so far; nullopt with the reason when the recording had to stop.
    std::optional<Replay> replay(std::string& error) const;
    // Writes the replay so far; "" on success, else the reason.
    std::string save(const std::string& path) const;
    // Writes "crash-<time>-<pid>.replay" into the crash folder; its path, or "" when it failed.
    std::string saveCrashReplay() const;
    const std::string& crashFolder() const { return crashFolder_; }

    static constexpr std::size_t kMaxEvents = 1'000'000;  // about 4 hours of windowed play
    static constexpr std::size_t kMaxStoreBytes = 4 * 1024 * 1024;

  private:
    void push(ReplayEvent e);
    void takeStart();
    std::int64_t nextFrame() const;

    engine::Runtime& rt_;
    ReplayStart start_;
    std::string contentFolder_, crashFolder_;
    std::vector<ReplayEvent> events_;
    std::string stopped_;  // why the recording stopped; empty while it runs
    float lastDt_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    engine::Vec2 lastPointer_;
    int uncaughtAtStart_ = 0;
    ReplayRecorder* previous_ = nullptr;
};

}  // namespace game
