#pragma once
// A perspective camera. It looks along its object's forward axis (+z) with the object's up as
// up, in the engine's left-handed frame; the aspect ratio is the Screen's. Screen points are in
// pixels with the origin at the bottom left and y up; their z is the depth in world units along
// the view axis.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec.h"

namespace engine {

class Runtime;
class Scene;
class SceneObject;

// The camera's pose and lens frozen at one moment: projecting many points with it costs no
// walks up the camera's hierarchy.
struct ScreenProjection {
    Vec3 eye;
    Quat toView;  // world to camera axes
    float tanHalfFov = 1, aspect = 1;
    Vec2 size;
    Vec3 toScreen(Vec3 world) const;
};

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The tag that marks the main camera.
    static constexpr std::string_view kMainTag = "MainCamera";

    // The scene's first running camera tagged kMainTag, else its first running camera; null if
    // none. Running cameras enrol with their run, so this costs no scene search; "first" is the
    // first to start running.
    static Camera* main(const Scene& scene);
    // The same over the active scene, then the scene kept across loads.
    static Camera* main(Runtime& runtime);
    // The object whose pose is the main view: the main camera's, else (a viewpoint with no Camera
    // component) the first active object tagged kMainTag; null if neither. Over a run: the active
    // scene's main camera, the kept scene's, then the tagged objects of the two in that order.
    static SceneObject* mainObject(const Scene& scene);
    static SceneObject* mainObject(Runtime& runtime);

    void onEnable() override;
    void onDisable() override;

    float aspect() const;    // screen width / height
    Vec2 pixelSize() const;  // screen width and height in pixels
    Vec3 worldToScreenPoint(Vec3 world) const { return projection().toScreen(world); }
    ScreenProjection projection() const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point, with a unit direction.
    Ray screenPointToRay(Vec2 screen) const;
    Ray screenPointToRay(Vec3 screen) const { return screenPointToRay(Vec2{screen.x, screen.y}); }

    static void reflect(TypeBuilder<Camera>& t);

  private:
    float tanHalfFov() const;
};

}  // namespace engine
