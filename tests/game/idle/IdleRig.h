#pragma once
// A headless run with the idle mode built in code: the mode controller, a joystick on a canvas,
// the character on a rigid body with its stack point and marker, two resource types, and makers
// for collect zones and building sites, so each test steps in and out exactly when it wants to.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Joystick.h"
#include "game/core/Variables.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/CollectZoneController.h"
#include "game/idle/GenerateZoneController.h"
#include "game/idle/IdlePlayerController.h"
#include "tests/engine/ui/UiFixture.h"

namespace idletest {

class IdleRig : public uitest::UiFixture {
  public:
    IdleRig();
    ~IdleRig() override;

    engine::Scene& scene() { return rt.activeScene(); }
    // Frames of one physics step each, so every frame runs exactly one.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / 0.02 + 0.5); i < n; ++i) rt.frame(0.02f);
    }
    bool logged(const std::string& text) const { return logs->contains(text); }

    std::shared_ptr<game::ArcadeIdleResources> type(const std::string& name);
    game::CollectZoneController* collectZone(std::shared_ptr<game::ArcadeIdleResources> data, int capacity);
    game::GenerateZoneController* site(
        std::vector<std::pair<std::shared_ptr<game::ArcadeIdleResources>, int>> needs);
    // Puts a resource of the type on the character's back, as a collect zone would.
    void carry(const std::shared_ptr<game::ArcadeIdleResources>& data);
    // Holds the joystick deflected by `axes` (each -1..1) with a press of its own.
    void deflect(engine::Vec2 axes);
    void enter(game::ZoneController& zone) { zone.TriggerEnterWithPlayer(player->object()); }

    engine::Store& store;
    engine::TweenSystem& tweens;
    std::shared_ptr<game::FloatVariable> playerSpeed = std::make_shared<game::FloatVariable>();
    std::shared_ptr<game::FloatVariable> capacity = std::make_shared<game::FloatVariable>();
    std::shared_ptr<game::FloatVariable> creationTime = std::make_shared<game::FloatVariable>();
    std::shared_ptr<game::ArcadeIdleResources> wood, stone;
    game::ArcadeIdleGameController* game = nullptr;
    engine::Joystick* stick = nullptr;
    game::IdlePlayerController* player = nullptr;
    engine::SceneObject* marker = nullptr;
};

}  // namespace idletest
