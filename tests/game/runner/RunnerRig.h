#pragma once
// A headless run with the services the runner uses and a press track built in code: a follower on
// a straight path, the player with its machine (children 0 to 9), and makers for cubes, gates
// and pickups, so each test touches things exactly when it wants to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Haptics.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Variables.h"
#include "game/runner/GateController.h"
#include "game/runner/MachinePart.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PressedObjectController.h"

namespace runnertest {

class RunnerRig : public ::testing::Test {
  public:
    RunnerRig();
    ~RunnerRig() override;

    engine::Scene& scene() { return rt.activeScene(); }
    void seconds(double s) { rt.frames(static_cast<int>(s * 60 + 0.5)); }
    bool logged(const std::string& text) const { return logs->contains(text); }
    // The player's contact with the object (as the physics world reports a trigger beginning).
    void touch(engine::SceneObject& o);
    void setUpgradeLevels(int press, int power);

    // Things on the track.
    engine::SceneObject* cube(float power, engine::Color color = {0.9f, 0.2f, 0.5f, 1}, float z = 10);
    engine::SceneObject* gate(game::GateBuffType type, float amount, engine::SceneObject* parent = nullptr);
    engine::SceneObject* tagged(const std::string& name, const std::string& tag);

    engine::SceneObject* machinePart(game::MachinePart part) {
        return player->object().child(0)->child(static_cast<std::size_t>(part));
    }

    engine::Runtime rt;
    std::shared_ptr<engine::CaptureLogSink> logs = std::make_shared<engine::CaptureLogSink>();
    engine::Store& store;
    engine::TweenSystem& tweens;
    std::shared_ptr<engine::RecordingHapticDevice> haptics =
        std::make_shared<engine::RecordingHapticDevice>();
    std::shared_ptr<game::FloatVariable> playerSpeed = std::make_shared<game::FloatVariable>();
    std::shared_ptr<game::ClampVariable> limits = std::make_shared<game::ClampVariable>();
    std::shared_ptr<engine::Template> sheetTemplate;
    engine::SceneObject* track = nullptr;
    engine::PathFollower* follower = nullptr;
    game::PlayerController* player = nullptr;
};

}  // namespace runnertest
