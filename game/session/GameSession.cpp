/*
 * Sets up one run of the game around a single engine runtime. The constructor registers the types,
 * creates the runtime and its log, picks a save folder and installs the services that keep files
 * there. The caller then supplies content through loadContent or useContent and calls boot, which
 * loads a scene from that content's build list. Loading and booting report failure as text through
 * their error argument, while trouble with the save folder goes to the log.
 */
#include "game/session/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Screen.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Haptics.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/devtools/DeveloperMode.h"
#include "game/session/ReplayRecorder.h"
#include "game/session/SessionPaths.h"
#include "game/session/VariantContent.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Errors go to standard error so that standard output stays the script's JSON lines.
class StderrErrorSink : public engine::LogSink {
  public:
    void write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "[error] %s\n", line.text.c_str());
    }
};

}  // namespace

// The order matters: the log sinks are in place before prepareSaveFolder, so its errors are
// captured, and the save folder is settled before installServices hands its paths to the store and
// the other services.
GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    registerGameTypes();
    // When the shipped folder is not found either, the path stays empty and loadContent reports
    // it. The session can still play content given to useContent.
    contentDir_ = options_.contentDir.empty() ? shippedContentDir() : options_.contentDir;
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{options_.seed, options_.dt});
    capture_ = std::make_shared<engine::CaptureLogSink>();
    runtime_->log().addSink(capture_);
    runtime_->log().addSink(std::make_shared<StderrErrorSink>());
    prepareSaveFolder();
    installServices();
}

GameSession::~GameSession() {
    // The services (the store among them) close their files before a temporary folder goes.
    runtime_.reset();
    // The name is set only when this session made the folder itself, so a save folder given by
    // path or taken from the default place is never deleted. The error_code form keeps a failed
    // removal from throwing out of the destructor.
    if (!temporaryFolder_.empty()) {
        std::error_code ec;
        fs::remove_all(temporaryFolder_, ec);
    }
}

// An explicit store path wins over the store mode, then comes a temporary folder, then the
// variant's default place.
void GameSession::prepareSaveFolder() {
    if (!options_.storePath.empty()) {
        storePath_ = options_.storePath;
        saveFolder_ = fs::path(storePath_).parent_path().string();
        // A bare file name such as "store.sqlite" has no parent path, so it means the current
        // folder.
        if (saveFolder_.empty()) saveFolder_ = ".";
    } else if (options_.storeMode == StoreMode::Temporary) {
        temporaryFolder_ = makeTemporaryFolder();
        if (temporaryFolder_.empty())
            runtime_->log().error("Could not create a temporary folder for the store");
        saveFolder_ = temporaryFolder_;
        storePath_ = (fs::path(saveFolder_) / "store.sqlite").string();
    } else {
        try {
            storePath_ = engine::Store::defaultPath(options_.variant).string();
        } catch (const std::invalid_argument& e) {
            // A variant name that is not a plain folder name never picks a place on disk.
            runtime_->log().error(e.what());
            // Changing the mode first sends the second call into the temporary branch, so the
            // recursion goes one level deep. From then on options() reports the temporary mode
            // too.
            options_.storeMode = StoreMode::Temporary;
            return prepareSaveFolder();
        }
        saveFolder_ = fs::path(storePath_).parent_path().string();
    }
    std::error_code ec;
    // Missing parent folders are created as well, and a folder that already exists is not an
    // error.
    if (!saveFolder_.empty()) fs::create_directories(saveFolder_, ec);
}

void GameSession::installServices() {
    engine::Runtime& rt = *runtime_;
    engine::Log& log = rt.log();
    const fs::path folder = saveFolder_;
    rt.emplaceService<engine::Screen>(options_.width, options_.height);
    rt.emplaceService<engine::Store>(storePath_, log);
    // Headless runs record pulses and links; the desktop app plugs its own device and opener in.
    if (options_.headless) haptics_ = std::make_shared<engine::RecordingHapticDevice>();
    // Without the headless option haptics_ is still null here, which is also why recordedHaptics()
    // returns null in such a run.
    rt.emplaceService<engine::Haptics>(haptics_);
    rt.emplaceService<engine::AnalyticsClient>(folder / kAnalyticsLogName, log, options_.analytics);
    // An explicit path replaces the file in the save folder; it is not read in addition to it.
    const fs::path remote = options_.remoteConfigPath.empty() ? folder / engine::RemoteConfig::kFileName
                                                              : fs::path(options_.remoteConfigPath);
    rt.emplaceService<engine::RemoteConfig>(remote, log);
    rt.emplaceService<engine::LinkOpener>(
        log, options_.headless ? engine::LinkOpener::Mode::Recording : engine::LinkOpener::Mode::Desktop);
    rt.emplaceService<engine::PhysicsWorld>(rt);
    engine::TweenSystem::of(rt);
    engine::UiSystem::of(rt);
    engine::AudioSystem::of(rt);
    if (options_.developer) rt.emplaceService<DeveloperMode>();
    installRecorder();
}

void GameSession::installRecorder() {
    // A throwaway save folder goes with the session, so a crash replay of such a run goes elsewhere.
    std::error_code ec;
    const std::string crashFolder =
        temporaryFolder_.empty() ? saveFolder_ : fs::temp_directory_path(ec).string();
    // Without a content folder the variant folder stays empty too, instead of becoming a relative
    // path made from the variant name alone.
    const std::string variantFolder =
        contentDir_.empty() ? "" : engine::ContentLibrary::variantDir(contentDir_, options_.variant).string();
    runtime_->emplaceService<ReplayRecorder>(*runtime_, options_, variantFolder, saveFolder_, crashFolder);
}

bool GameSession::loadContent(std::string& error) {
    if (contentDir_.empty()) {
        error = contentNotFoundMessage();
        return false;
    }
    SessionContent content;
    const std::string dir = engine::ContentLibrary::variantDir(contentDir_, options_.variant).string();
    // The content is read into a local first, so a failed load leaves whatever the session already
    // holds untouched.
    if (!loadVariantContent(dir, content, error)) return false;
    useContent(std::move(content));
    return true;
}

void GameSession::useContent(SessionContent content) {
    // The session keeps its own content because bootScene looks up the build list in it and
    // findAsset calls its asset function, both after the runtime has been given its part.
    content_ = std::move(content);
    runtime_->setBuildList(content_.buildList);
    runtime_->setSceneSource(content_.scenes);
}

bool GameSession::boot(std::string& error) {
    // Recorded before the checks below, so a boot that fails is in the replay as well.
    if (auto* recorder = ReplayRecorder::of(*runtime_)) recorder->recordCommand({"boot"});
    if (runtime_->sceneCountInBuild() == 0) {
        error = "the build list is empty";
        return false;
    }
    // A scene named in the options replaces the first scene of the build; without one, index 0 is
    // loaded.
    if (!options_.scene.empty()) return bootScene(error);
    if (!runtime_->loadScene(0)) {
        error = runtime_->lastLoadError();
        return false;
    }
    return true;
}

bool GameSession::bootScene(std::string& error) {
    const auto& build = content_.buildList;
    // The name must be in the build list, even if the scene source could supply such a scene. The
    // check gives an error that names both the scene and the variant.
    if (std::find(build.begin(), build.end(), options_.scene) == build.end()) {
        error = "no scene '" + options_.scene + "' in the build of " + options_.variant;
        return false;
    }
    if (!runtime_->loadScene(options_.scene)) {
        error = runtime_->lastLoadError();
        return false;
    }
    return true;
}

std::shared_ptr<engine::Asset> GameSession::findAsset(const std::string& id, std::type_index type,
                                                      std::string& error) const {
    // Calling an empty std::function would throw, so a session without content answers with an
    // error text instead.
    if (!content_.assets) {
        error = "no asset '" + id + "': the session has no content";
        return nullptr;
    }
    return content_.assets(id, type, error);
}

}  // namespace game

namespace game {

std::optional<int> GameSession::savedInt(const std::string& key) const {
    auto* store = runtime_->service<engine::Store>();
    // Absent stays distinct from zero: a saved 0 comes back as a value, a missing key as nullopt.
    return store ? store->findInt(key) : std::nullopt;
}

std::optional<double> GameSession::savedFloat(const std::string& key) const {
    auto* store = runtime_->service<engine::Store>();
    if (!store) return std::nullopt;
    // The found value is unwrapped and returned as a double, the wider type that reports use.
    if (auto f = store->findFloat(key)) return *f;
    return std::nullopt;
}

}  // namespace game
