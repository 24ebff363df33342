#pragma once
// A level on the gameplay panel with a merge board built in code, on a real physics world: a
// camera looking down at a row of three merge-area holders and one in-game holder in front of
// them, the gate template, and the finger as the board sees it.
#include <memory>
#include <string>
#include <vector>

#include "engine/presentation/Camera.h"
#include "game/merge/HolderController.h"
#include "game/merge/MergeAreaController.h"
#include "game/merge/MergeGateController.h"
#include "tests/game/core/GameRig.h"

namespace mergetest {

class MergeRig : public gametest::GameRig {
  public:
    MergeRig();
    ~MergeRig() override;

    engine::Scene& scene() { return rt.activeScene(); }
    game::MergeAreaController* board() const { return game::MergeAreaController::Instance(); }
    game::HolderController* holder(int i) const { return holders[static_cast<std::size_t>(i)].get(); }
    game::HolderController* inGame() const { return holders.back().get(); }
    // The gate on holder i (or none).
    game::MergeGateController* gateOn(game::HolderController* h) const;
    // A settled gate of `version` on h.
    game::MergeGateController* place(game::HolderController* h, int version);
    // Where a holder shows on the screen.
    engine::Vec2 screenOf(const game::HolderController* h) const;

    // The finger, one frame per call.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up();
    // Press on `from`, move over a few frames to `to` and hold there.
    void dragTo(engine::Vec2 from, engine::Vec2 to);
    bool loggedError(const std::string& text) const;

    std::vector<engine::Handle<game::HolderController>> holders;  // three merge-area, then the in-game one
    std::shared_ptr<engine::Template> gateTemplate;
    int placedEvents = 0;

  private:
    engine::Event<>::Id placedSubscription_ = 0;
};

}  // namespace mergetest
