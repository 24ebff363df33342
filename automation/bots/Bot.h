#pragma once
// An autoplay bot plays one game mode as a player would: it sees only what is on the screen
// (BotView) and touches it through the same input queue a finger uses (BotInput).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace automation {

class PanelProbe;

// A button the player can see: its screen centre, whether it reacts, and the text on it.
struct VisibleButton {
    std::string path;
    engine::Vec2 center;
    bool interactable = true;
    std::string label;  // the button's own text and its children's, lower case, space separated
};

// A tagged thing standing in the scene that the player can see: what kind it is (its tag), where
// it appears, how far away it is and how large, where it stands in the world, and the scene label
// it carries, if any. The world place is what a player reads off the road (a thing two lanes to
// the left stays two lanes to the left however the camera leans).
struct VisibleObject {
    std::string tag;
    engine::Vec2 screen;              // where its origin appears, pixels from the bottom left
    float depth = 0;                  // distance in front of the camera
    float unitPixels = 0;             // how many pixels one world unit across spans at that distance
    engine::Vec3 world;               // its origin in world space
    engine::Vec3 worldMin, worldMax;  // the world box its own mesh covers (its origin if none)
    engine::Vec2 drawnCenter;         // where the middle of the meshes of its tree appears: a finger's aim
    std::string label;                // text of the first scene label in its tree, as shown
    engine::Color labelColor;
};

// What a player sees of the game this frame.
class BotView {
  public:
    virtual ~BotView() = default;
    virtual engine::Vec2 screenSize() const = 0;
    // The current panel's type name, when panels are observable.
    virtual std::optional<std::string> panel() const = 0;
    virtual bool panelIsA(const std::string& typeName) const = 0;
    // Buttons shown on the screen, topmost first.
    virtual std::vector<VisibleButton> buttons() const = 0;
    // Texts shown on the screen (UI and scene labels of active objects).
    virtual std::vector<std::string> texts() const = 0;
    // Where a world point appears on the screen through the main camera; nullopt when behind it
    // or when there is no camera.
    virtual std::optional<engine::Vec2> screenPoint(const engine::SceneObject& object) const = 0;
    // Tagged scene objects in front of the main camera and on the screen, drawn by an active
    // renderer in their tree.
    virtual std::vector<VisibleObject> sceneObjects() const { return {}; }
    virtual double gameSeconds() const = 0;
};

// The finger. Calls queue events that the next frame applies.
class BotInput {
  public:
    virtual ~BotInput() = default;
    virtual void down(engine::Vec2 p) = 0;
    virtual void move(engine::Vec2 p) = 0;
    virtual void up() = 0;
};

class Bot {
  public:
    virtual ~Bot() = default;
    virtual std::string name() const = 0;
    // Called after every frame while autoplay is on.
    virtual void step(const BotView& view, BotInput& input) = 0;
};

}  // namespace automation
