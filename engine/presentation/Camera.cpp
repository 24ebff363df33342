/*
 * Projects between world and screen points and finds the main view of a scene or run. Cameras add
 * themselves to a per-run list when enabled and leave it when disabled, and the main lookups read
 * that list before they fall back to tagged objects. Both directions of projection share the same
 * pixel size, aspect and half-angle tangent, so a point converted to the screen and back keeps its
 * place.
 */
#include "engine/presentation/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/presentation/Screen.h"

namespace engine {

namespace {

const Screen& screenOf(const Component& c) {
    static const Screen fallback;  // a run without a Screen service sees the default size
    const Screen* s = c.runtime().service<Screen>();
    return s ? *s : fallback;
}

// The run's running cameras, in the order they started running.
struct RunningCameras : Service {
    std::vector<Camera*> cameras;
};

RunningCameras& runningCameras(Runtime& rt) {
    if (auto* r = rt.service<RunningCameras>()) return *r;
    return rt.emplaceService<RunningCameras>();
}

// A tagged camera ends the search at once; an untagged one is only remembered. With A untagged, B
// untagged and C tagged the result is C, and without C it is A.
Camera* mainIn(const std::vector<Camera*>& cameras, const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (c->object().scene() != &scene) continue;
        if (c->object().compareTag(Camera::kMainTag)) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace

void Camera::onEnable() {
    runningCameras(runtime()).cameras.push_back(this);
}

// The list holds raw pointers, so a camera must leave it before it dies. Enabling it again puts it
// at the end, which can change which camera counts as first.
void Camera::onDisable() {
    std::erase(runningCameras(runtime()).cameras, this);
}

Camera* Camera::main(const Scene& scene) {
    return mainIn(runningCameras(scene.runtime()).cameras, scene);
}

// The active scene wins outright: even its untagged camera is chosen over a tagged one in the
// persistent scene.
Camera* Camera::main(Runtime& runtime) {
    if (Camera* c = main(runtime.activeScene())) return c;
    return main(runtime.persistentScene());
}

namespace {
SceneObject* firstTagged(const Scene& scene) {
    auto tagged = scene.findWithTag(Camera::kMainTag);
    return tagged.empty() ? nullptr : tagged.front();
}
}  // namespace

SceneObject* Camera::mainObject(const Scene& scene) {
    if (Camera* c = main(scene)) return &c->object();
    return firstTagged(scene);
}

// Not two calls of the scene overload: a camera in the persistent scene must come before a merely
// tagged object in the active one.
SceneObject* Camera::mainObject(Runtime& runtime) {
    if (Camera* c = main(runtime)) return &c->object();
    if (SceneObject* o = firstTagged(runtime.activeScene())) return o;
    return firstTagged(runtime.persistentScene());
}

// At least 1 pixel each way, so aspect() and the screen conversions never divide by zero.
Vec2 Camera::pixelSize() const {
    const Screen& s = screenOf(*this);
    return {static_cast<float>(std::max(s.width(), 1)), static_cast<float>(std::max(s.height(), 1))};
}

float Camera::aspect() const {
    Vec2 size = pixelSize();
    return size.x / size.y;
}

// The clamp keeps the tangent above zero and finite, as 0 or 180 degrees would break the
// divisions. At 60 degrees it is about 0.577, so at depth 10 the view reaches 5.77 units above its
// centre.
float Camera::tanHalfFov() const {
    return std::tan(mathf::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * mathf::kDeg2Rad);
}

ScreenProjection Camera::projection() const {
    return {object().position(), object().rotation().inverse(), tanHalfFov(), aspect(), pixelSize()};
}

Vec3 ScreenProjection::toScreen(Vec3 world) const {
    Vec3 local = toView * (world - eye);
    float depth = local.z;
    // A point on the camera's own plane has no projection; treat it as just in front.
    float d = std::fabs(depth) < 1e-6f ? std::copysign(1e-6f, depth) : depth;
    float nx = local.x / (d * tanHalfFov * aspect);
    float ny = local.y / (d * tanHalfFov);
    // The z returned is the true depth, not the adjusted divisor. Behind the camera it is negative
    // and x and y come out mirrored, so callers must check z.
    return {(nx * 0.5f + 0.5f) * size.x, (ny * 0.5f + 0.5f) * size.y, depth};
}

// Undoes toScreen: on a 1920 pixel wide screen x = 1440 gives nx = 0.5, which toScreen maps back
// to 1440. A z of 0 gives the camera's own position for any x and y.
Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 size = pixelSize();
    float t = tanHalfFov();
    float nx = screen.x / size.x * 2 - 1;
    float ny = screen.y / size.y * 2 - 1;
    Vec3 local{nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
    return object().position() + object().rotation() * local;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec2 size = pixelSize();
    float t = tanHalfFov();
    float nx = screen.x / size.x * 2 - 1;
    float ny = screen.y / size.y * 2 - 1;
    Vec3 dir = object().rotation() * Vec3{nx * t * aspect(), ny * t, 1};
    return {screenToWorldPoint({screen.x, screen.y, nearClip}), dir.normalized()};
}

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("backgroundColor", &Camera::backgroundColor);
}

}  // namespace engine
