#pragma once
// One ball of the merge clicker: its level and the look of that level, and the bounce in place on
// its slot. A landing after a bounce is reported to the mode controller, which pays for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/SceneText.h"
#include "engine/tween/Tween.h"

namespace game {

class BallController : public engine::Component {
  public:
    enum class BallLevels : std::int32_t { one = 0, two = 1, three = 2, four = 3, five = 4 };
    static constexpr int kLevelCount = 5;

    BallLevels ballLevel = BallLevels::one;
    engine::Handle<engine::SceneText> ballLevelText;
    std::vector<engine::Material> ballMaterials;
    engine::Tween ballMovement;
    engine::Vec3 movementStartPos;

    // Sets level, look and slot. A level without a word or a look is refused: the error names the
    // ball and the ball keeps what it had; false then.
    bool BallCreated(engine::Vec3 _creationPos, BallLevels _ballLevel);
    void StartBallMovement(float speed);
    void StopBallMovement();
    void IncreaseSpeed();
    void DecreseSpeed();
    BallLevels GetBallLevel() const { return ballLevel; }
    engine::Vec3 GetBallMovementPos() const { return movementStartPos; }
    void DestroyBall();

    // Whether the bounce loop runs at double speed now.
    bool fast() const { return fast_; }
    int index() const { return static_cast<int>(ballLevel); }

    // "one" ... "five"; nullopt past the five levels.
    static std::optional<std::string> levelWord(int level);

    static void reflect(engine::TypeBuilder<BallController>& t);

  private:
    void followBounce();

    // The bounce loop restarts each hop from the slot, so a hop that starts rising again after it
    // fell is a landing.
    float lastHeight_ = 0;
    bool falling_ = false;
    bool fast_ = false;
};

}  // namespace game
