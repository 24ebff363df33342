#pragma once
// The merge clicker's controller: ten slots in a row, the balls on them by level in order of
// creation, buying a ball, merging the two oldest balls of the lowest level that has a pair, and
// the tap that doubles every bounce for two seconds. Each landing of a ball earns its level's
// income, paid out through the game controller every `incomeInterval` seconds of play; the
// board is saved with every change, so a restart rebuilds the same balls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec.h"
#include "game/clicker/BallController.h"
#include "game/clicker/ClickerBoard.h"
#include "game/core/AudioEvent.h"
#include "game/core/GameController.h"
#include "game/core/Variables.h"

namespace engine {
class Template;
}

namespace game {

class MergeClickerGameController : public GameController {
  public:
    using BallLevels = BallController::BallLevels;

    static inline engine::Handle<MergeClickerGameController> instance;
    static inline engine::Event<> OnUpgradeButtonPressedCompleted;

    std::shared_ptr<engine::Template> ballPrefab;
    std::vector<std::vector<engine::Handle<engine::SceneObject>>> ballsInGame;
    std::vector<engine::Vec3> availablePositions;  // a stack: the back is its top
    float gameSpeed = 1;
    engine::RoutineId screenPressedCoroutine = 0;
    std::shared_ptr<AudioEvent> screenPressedSound;
    // What one landing of a ball earns, by level: an asset, so a tester can tune it while playing.
    std::shared_ptr<FloatListVariable> ballIncome;
    float incomeInterval = 2;
    float pendingIncome = 0;  // earned since the last payout

    void onCreate() override;

    // Each returns false, logging why, when it is refused and changed nothing.
    bool CreateBall(BallLevels ballLevel, float xPos, float yPos, float zPos);
    bool MergeBalls();
    bool CanAddBall() const { return !availablePositions.empty(); }
    bool CanMerge() const;
    void OnScreenPressed();

    // A ball came down from a bounce: it earns its level's income while the game is played.
    void BallLanded(const BallController& ball);
    // Hands what the balls earned to the game controller's collect step (the gameplay panel's
    // counter banks it).
    void PayIncome();

    // The board as it stands once every running merge has landed.
    ClickerBoard board() const;
    static constexpr engine::Vec3 kMeetingPoint{0, 1.5f, -3};

    static void reflect(engine::TypeBuilder<MergeClickerGameController>& t);

  private:
    struct PendingMerge {
        int freedSlot, keptSlot;
        BallLevels level;
    };

    static engine::Routine ScreenPressed(engine::Handle<MergeClickerGameController> self);
    // The lowest level below the top that holds a pair of balls to merge; none when no level does.
    std::optional<int> lowestPairLevel() const;
    void forEachBall(void (BallController::*step)());
    BallController* place(BallLevels level, int slot, engine::Vec3 at);
    void finishMerge(engine::Handle<engine::SceneObject> a, engine::Handle<engine::SceneObject> b,
                     PendingMerge merge);
    void restoreBoard();
    void saveBoard();
    static int slotOf(engine::Vec3 position);

    std::vector<PendingMerge> merges_;
};

}  // namespace game
