// Until the mini-games' own definitions are linked in, these weak stand-ins let the runner tests
// link; a real definition replaces each of them.
#include "game/minigames/LevelBarController.h"
#include "game/minigames/MiniGamePlaneController.h"
#include "game/minigames/ObstacleController.h"

namespace game {

[[gnu::weak]] void ObstacleController::DecreaseHealth(float amount) {
    currentHealth -= amount;
}
[[gnu::weak]] void LevelBarController::FillBar(float percentage) {
    rate += percentage;
}
[[gnu::weak]] void MiniGamePlaneController::AddPlane(float, engine::Color) {
    ++index;
}

}  // namespace game
