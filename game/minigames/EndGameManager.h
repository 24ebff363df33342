#pragma once
// The level-end object. In the authoring tools CreateLevelEnd generates the obstacle field under
// it (rows of growing hit points, every n-th row one big obstacle, a prize behind the last row)
// and places the highscore marker where the saved highscore lies; the field is then stored with
// the scene. At play time it only moves the marker forward and saves where it stopped.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class SceneText;
class Template;
}  // namespace engine

namespace game {

class EndGameManager : public engine::Component {
  public:
    std::shared_ptr<engine::Template> obstaclePrefab;
    std::shared_ptr<engine::Template> bigObstaclePrefab;
    std::shared_ptr<engine::Template> bigPrizePrefab;
    int obstacleStartHealth = 0;
    int obstacleHealthIncrease = 0;
    int obstacleHealthIncreaseOfIncrease = 0;
    int bigObstacleExtraHealth = 0;
    float obstacleXAmount = 0;
    float obstacleZAmount = 0;
    int bigObstacleAppearanceNumber = 0;
    bool showBigPrize = false;
    int obstacleLength = 0;
    bool useHighscorePost = false;
    engine::Handle<engine::SceneObject> highscoreSign;
    engine::Handle<engine::SceneText> highscoreText;
    bool setHighscoreCalled = false;
    float highscoreZ = 0;
    float scaleRate = 1;

    // One object the last generation made, with the template it is an instance of.
    struct Spawned {
        engine::Handle<engine::SceneObject> object;
        std::shared_ptr<engine::Template> source;
    };

    // Authoring only (does nothing in the game). False when no field was generated.
    bool CreateLevelEnd();
    void ResetObjectOnEditMode();
    bool SpawnObstacles();
    void AssignHighscoreObject();
    void SetHighscoreText();
    void SetHighscorePosition(float zPos);

    // What the last SpawnObstacles made, in the order it made them.
    const std::vector<Spawned>& spawned() const { return spawned_; }

    static void reflect(engine::TypeBuilder<EndGameManager>& t);

  private:
    engine::SceneObject* spawn(const std::shared_ptr<engine::Template>& source, engine::Vec3 localPosition);
    void spawnBigRow(float z, float health);
    void spawnOrdinaryRow(float z, float health);
    void saveMarker();

    std::vector<Spawned> spawned_;
};

}  // namespace game
