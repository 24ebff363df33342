#pragma once
// The runner-merge scene's manager: the templates of the two object types, the grid of cell
// lights, the base holder of each type, and the start of the run (the run camera comes on and the
// player may go). At its first frame it reports saved board values whose holder is not in this
// scene; they are left in the store as they are.
#include <memory>
#include <string_view>

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class Template;
}  // namespace engine

namespace game {

class RunnerMergeGameManager : public Singleton<RunnerMergeGameManager> {
  public:
    std::shared_ptr<engine::Template> ObjectType1;
    std::shared_ptr<engine::Template> ObjectType2;
    engine::Handle<engine::SceneObject> Grid;
    engine::Handle<engine::SceneObject> currentObjectType1;
    engine::Handle<engine::SceneObject> currentObjectType2;
    bool slideActive = false;
    engine::Handle<engine::SceneObject> playerCam;
    // The start control; it hides once the run has started.
    engine::Handle<engine::Button> startButton;
    // The board's own controls (the buy buttons): they hide with the start control, since nothing
    // can be bought onto the board while the runner is on the track.
    engine::Handle<engine::SceneObject> boardControls;

    void onCreate() override;
    void onFirstFrame() override;
    void onDestroy() override;

    // An object of the named type ("ObjectType1" or "ObjectType2") at a level counted from 1.
    engine::SceneObject* CreatedObject(std::string_view objectName, int objectLevel,
                                       engine::Vec3 gatePosition);
    void StartGameButton();
    // The base holder of the first type or of the second.
    engine::SceneObject* baseHolderOf(bool firstType) const {
        return firstType ? currentObjectType1.get() : currentObjectType2.get();
    }

    static void reflect(engine::TypeBuilder<RunnerMergeGameManager>& t);

  private:
    void reportForeignHolders() const;
};

}  // namespace game
