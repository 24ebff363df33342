#pragma once
// What a gate does in play: while it sits settled on an in-game holder and the level's wave is on,
// it arms its `shooter` with its version's power, range and fire rate (a higher version hits
// harder, further and faster) and aims it the way a gate settled on that holder faces; anywhere
// else it holds fire. The aim comes from the holder, not the gate: a gate moved between holders
// keeps the turn it had. The values by version are tunable assets read on every frame, so a
// tester's edit on the tuning page reaches the gates already in play.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/Variables.h"

namespace game {

class MergeGateController;
class Shooter;

class InGameGateController : public engine::Component {
  public:
    // By version, indices 0 to 5 as the gate's own version arrays.
    std::shared_ptr<FloatListVariable> powerByVersion;
    std::shared_ptr<FloatListVariable> rangeByVersion;
    std::shared_ptr<FloatListVariable> fireRateByVersion;
    engine::Handle<Shooter> shooter;
    bool isArmed = false;

    void onUpdate() override;

    // Whether the gate is settled on an in-game holder.
    static bool onInGameHolder(const MergeGateController& gate);

    static void reflect(engine::TypeBuilder<InGameGateController>& t);

  private:
    void arm(Shooter& s, const MergeGateController& gate);
};

}  // namespace game
