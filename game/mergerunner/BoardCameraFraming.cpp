#include "game/mergerunner/BoardCameraFraming.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"

namespace game {

namespace {

// A label's width per character as a share of its line height: wide enough for capitals.
constexpr float kLabelCharWidth = 0.65f;

struct FramingBox {
    engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool empty() const { return lo.x > hi.x; }
    void add(engine::Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

// The corners of the unit mesh box of a renderer, and a label's extent across the camera (labels
// turn to face it) and up; then the same for everything below.
void widenFramingBox(const engine::SceneObject& o, engine::Quat cameraTurn, FramingBox& box) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<engine::Renderer>())
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) box.add(o.transformPoint({x, y, z}));
    if (auto* text = o.getComponent<engine::SceneText>()) {
        const engine::Vec3 scale = o.lossyScale();
        const float halfWide =
            0.5f * kLabelCharWidth * text->fontSize * scale.x * static_cast<float>(text->text.size());
        const float halfTall = 0.5f * text->fontSize * scale.y;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                box.add(o.position() + cameraTurn * engine::Vec3{sx * halfWide, sy * halfTall, 0});
    }
    for (const auto& child : o.children()) widenFramingBox(*child, cameraTurn, box);
}

// Where the camera may stand across one screen axis, in its own axes, with its plane at `eyeZ`:
// each point at depth d must show between the fractions lo and hi of the view's half-width
// `spread` (tan of the half angle), which bounds the eye from both sides. Nullopt when no place
// shows them all.
std::optional<float> crossPlace(const std::vector<engine::Vec3>& pts, bool acrossX, float eyeZ, float lo,
                                float hi, float spread) {
    float least = -1e30f, most = 1e30f;
    for (const engine::Vec3& q : pts) {
        const float depth = q.z - eyeZ, at = acrossX ? q.x : q.y;
        least = std::max(least, at - hi * spread * depth);
        most = std::min(most, at - lo * spread * depth);
    }
    if (least > most) return std::nullopt;
    return 0.5f * (least + most);
}

}  // namespace

void BoardCameraFraming::onLateUpdate() {
    auto* camera = getComponent<engine::Camera>();
    if (camera && camera->pixelSize() != framedFor_) frame();
}

bool BoardCameraFraming::frame() {
    auto* camera = getComponent<engine::Camera>();
    if (!camera) {
        object().logError("BoardCameraFraming: no Camera on this object");
        return false;
    }
    const engine::Quat turn = object().rotation(), toView = turn.inverse();
    FramingBox box;
    for (const auto& h : bounds)
        if (h) widenFramingBox(*h, turn, box);
    if (box.empty()) return false;
    std::vector<engine::Vec3> pts;
    for (float x : {box.lo.x - margin.x, box.hi.x + margin.x})
        for (float y : {box.lo.y - margin.y, box.hi.y + margin.y})
            for (float z : {box.lo.z - margin.z, box.hi.z + margin.z})
                pts.push_back(toView * engine::Vec3{x, y, z});
    const engine::ScreenProjection lens = camera->projection();
    const float spreadX = lens.tanHalfFov * lens.aspect, spreadY = lens.tanHalfFov;
    auto fits = [&](float eyeZ) {
        return crossPlace(pts, true, eyeZ, 2 * left - 1, 2 * right - 1, spreadX) &&
               crossPlace(pts, false, eyeZ, 2 * bottom - 1, 2 * top - 1, spreadY);
    };
    float nearest = 1e30f;
    for (const engine::Vec3& q : pts) nearest = std::min(nearest, q.z);
    // Moving back only widens what the view takes in: search the closest plane that still fits.
    float closeZ = nearest - camera->nearClip, farZ = nearest - camera->farClip * 0.5f;
    if (!fits(farZ)) {
        object().logError("BoardCameraFraming: the bounds do not fit the screen part at any distance");
        return false;
    }
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (closeZ + farZ);
        (fits(mid) ? farZ : closeZ) = mid;
    }
    const engine::Vec3 eye{*crossPlace(pts, true, farZ, 2 * left - 1, 2 * right - 1, spreadX),
                           *crossPlace(pts, false, farZ, 2 * bottom - 1, 2 * top - 1, spreadY), farZ};
    object().setPosition(turn * eye);
    framedFor_ = camera->pixelSize();
    return true;
}

void BoardCameraFraming::reflect(engine::TypeBuilder<BoardCameraFraming>& t) {
    t.field("bounds", &BoardCameraFraming::bounds)
        .field("margin", &BoardCameraFraming::margin)
        .field("left", &BoardCameraFraming::left)
        .field("right", &BoardCameraFraming::right)
        .field("bottom", &BoardCameraFraming::bottom)
        .field("top", &BoardCameraFraming::top);
}

}  // namespace game
