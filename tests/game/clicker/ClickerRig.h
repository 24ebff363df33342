#pragma once
// A headless run with the services the clicker uses and a level scene built in code: the clicker
// controller with a ball template of five looks, and its two upgrade buttons on one panel. Every
// load of "Level 1" rebuilds the scene from the same saved data, as a restart does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenSystem.h"
#include "game/clicker/AddBallUpgradeButtonController.h"
#include "game/clicker/BallController.h"
#include "game/clicker/MergeBallUpgradeButtonController.h"
#include "game/clicker/MergeClickerGameController.h"
#include "game/core/Variables.h"

namespace clickertest {

class ClickerRig : public ::testing::Test {
  public:
    using Level = game::BallController::BallLevels;

    ClickerRig();
    ~ClickerRig() override;

    void restart();  // loads the level scene anew
    void seconds(double s) { rt.frames(static_cast<int>(s * 60 + 0.5)); }
    bool logged(const std::string& text) const { return logs->contains(text); }
    void money(float m);
    bool ball(Level level, int count = 1);  // creates balls of a level, as a merge would
    game::BallController* ballAt(Level level, std::size_t i) const;
    bool click(game::UpgradeButtonController* b);

    game::MergeClickerGameController* gc() const { return game::MergeClickerGameController::instance.get(); }

    engine::Runtime rt;
    std::shared_ptr<engine::CaptureLogSink> logs = std::make_shared<engine::CaptureLogSink>();
    engine::Store& store;
    std::shared_ptr<engine::Template> ballTemplate;
    std::shared_ptr<game::UpgradeVariable> addUpgrade = std::make_shared<game::UpgradeVariable>();
    std::shared_ptr<game::UpgradeVariable> mergeUpgrade = std::make_shared<game::UpgradeVariable>();
    std::shared_ptr<game::FloatVariable> total = std::make_shared<game::FloatVariable>();
    game::AddBallUpgradeButtonController* addButton = nullptr;
    game::MergeBallUpgradeButtonController* mergeButton = nullptr;
};

}  // namespace clickertest
