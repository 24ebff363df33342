#pragma once
// The composition root of one run of the game, used by the app, the command line and the
// scenario tests: it creates the engine runtime, registers every type, installs the services,
// loads the variant's content and boots the first scene of the build.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/HapticDevice.h"
#include "game/session/SessionOptions.h"

namespace game {

// What a session plays: the scene build list, where scenes come from, and shared assets by id.
struct SessionContent {
    std::vector<std::string> buildList;
    std::shared_ptr<engine::SceneSource> scenes;
    std::function<std::shared_ptr<engine::Asset>(const std::string& id, std::type_index type,
                                                 std::string& error)>
        assets;
};

class GameSession {
  public:
    explicit GameSession(SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the variant's content folder; false with the reasons when it cannot be played.
    bool loadContent(std::string& error);
    // Plays content made by the caller instead (tests, tools).
    void useContent(SessionContent content);
    // Starts the game as a player does: the first scene of the build (or the options' scene).
    bool boot(std::string& error);

    engine::Runtime& runtime() { return *runtime_; }
    const SessionOptions& options() const { return options_; }
    // The folder holding the store, the analytics event log and remote_config.json.
    const std::string& saveFolder() const { return saveFolder_; }
    const std::string& storePath() const { return storePath_; }
    const std::string& contentDir() const { return contentDir_; }
    // Every log line of the run, for the automation protocol's `log`.
    engine::CaptureLogSink& logCapture() { return *capture_; }
    // The haptic pulses of a headless run (null with a real device).
    engine::RecordingHapticDevice* recordedHaptics() const { return haptics_.get(); }
    // The analytics event log's file name in the save folder.
    static constexpr const char* kAnalyticsLogName = "analytics_events.jsonl";
    // An asset or template of the content by id and type; null with the reason when missing.
    std::shared_ptr<engine::Asset> findAsset(const std::string& id, std::type_index type,
                                             std::string& error) const;
    // What the session plays (the automation protocol lists its assets).
    const SessionContent& content() const { return content_; }
    // A saved value, for reports (nullopt when absent or when the session has no store).
    std::optional<int> savedInt(const std::string& key) const;
    std::optional<double> savedFloat(const std::string& key) const;

  private:
    void prepareSaveFolder();
    void installServices();
    void installRecorder();
    bool bootScene(std::string& error);

    SessionOptions options_;
    std::string contentDir_, saveFolder_, storePath_, temporaryFolder_;
    std::shared_ptr<engine::CaptureLogSink> capture_;
    std::shared_ptr<engine::RecordingHapticDevice> haptics_;
    std::unique_ptr<engine::Runtime> runtime_;
    SessionContent content_;
};

}  // namespace game
