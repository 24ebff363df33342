#pragma once
// A headless run with the services the game uses and a level scene built in code: a game
// controller, a panel manager and the six main panels with the parts they address.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Haptics.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/core/Variables.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartPanel.h"

namespace gametest {

// Builds scenes by name and remembers every load.
class BuilderSource : public engine::SceneSource {
  public:
    std::function<void(engine::Scene&)> build;
    std::vector<std::string> loads;
    bool populate(engine::Scene& scene, std::string&) override {
        loads.push_back(scene.name());
        if (build) build(scene);
        return true;
    }
};

struct RigOptions {
    bool analyticsInitialized = true;
    bool typedHaptics = true;
    bool passLevel = true;
    game::GameController::MoneyCollectSelection collect = game::GameController::MoneyCollectSelection::onUI;
    bool startWithGamePlay = false;  // the starting panel is the gameplay panel
    int characterPictures = 3;
};

class GameRig : public ::testing::Test {
  public:
    GameRig();
    ~GameRig() override;

    // Loads "Level 1" (or NAME) and runs one frame, so the panels are initialised.
    void startLevel(const std::string& name = "Level 1");
    void frames(int n) { rt.frames(n); }
    void seconds(double s) { rt.frames(static_cast<int>(s * 60 + 0.5)); }
    bool logged(const std::string& text) const;
    std::vector<std::string> analyticsEvents();  // "started 3", "completed 3", ...
    // Runs fn inside the next frame (as input handlers run), so scene loads it asks for are
    // deferred to the frame's end as in play; then that frame completes.
    void during(std::function<void()> fn) {
        rt.scheduler().invoke(nullptr, "test", 0, 0, engine::TimeMode::Real, std::move(fn));
        rt.frame();
    }
    void click(const engine::Handle<engine::Button>& b) {
        during([b] {
            if (b) b->onClick.raise();
        });
    }

    // The current scene's parts.
    game::GameController* gc() const { return game::GameController::Instance(); }
    template <class T>
    T* panel() const {
        return game::PanelManager::GetPanel<T>();
    }
    std::string current() const { return game::PanelManager::currentPanelTypeName(); }

    RigOptions options;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::Runtime& rt = *runtime;
    std::shared_ptr<engine::CaptureLogSink> logs = std::make_shared<engine::CaptureLogSink>();
    std::shared_ptr<BuilderSource> source = std::make_shared<BuilderSource>();
    engine::Store* store = nullptr;
    std::filesystem::path storeFolder;
    engine::AnalyticsClient* analytics = nullptr;
    std::shared_ptr<engine::RecordingHapticDevice> haptics;
    engine::AudioSystem* audio = nullptr;
    engine::TweenSystem* tweens = nullptr;
    engine::LinkOpener* links = nullptr;
    engine::RemoteConfig* remote = nullptr;
    nlohmann::json remoteValues = nlohmann::json::object();  // what the remote service holds
    // Content assets live for the run, as the content's do.
    std::shared_ptr<game::FloatVariable> session = std::make_shared<game::FloatVariable>();
    std::shared_ptr<game::FloatVariable> total = std::make_shared<game::FloatVariable>();
    std::vector<std::shared_ptr<game::UpgradeVariable>> upgrades;
    std::shared_ptr<engine::Template> coin =
        std::make_shared<engine::Template>("coin", engine::SceneObject::createDetached("Coin"));
    // Extra objects added to every level scene.
    std::function<void(engine::Scene&, engine::SceneObject& canvas)> extend;

    void installServices();
    void buildLevel(engine::Scene& scene);
};

}  // namespace gametest
