/*
 * Advances an object along a path by a fraction from 0 to 1 and raises an event for each marker
 * passed going forward. The frame update and both setters end in one private move, which stores
 * the clamped fraction, places the object and only then fires markers. The path handle is looked
 * up at each use, and a missing path is logged once until one is found again.
 */
#include "engine/path/PathFollower.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"

namespace engine {

namespace {
float clampPercentage(float p) {
    return std::isfinite(p) ? mathf::clamp01(p) : 0.0f;
}
}  // namespace

Path* PathFollower::requirePath() {
    Path* p = path.get();
    if (p) {
        reportedMissingPath_ = false;
        return p;
    }
    if (!reportedMissingPath_ && hasObject() && object().scene()) {
        reportedMissingPath_ = true;  // once, not every frame
        log().error(object().path() + ": the PathFollower has no path to follow");
    }
    return nullptr;
}

void PathFollower::onUpdate() {
    Path* p = requirePath();
    if (!p) return;
    const float from = clampPercentage(positionPercentage);
    float to = from;
    const float length = p->length();
    // A path of zero length would divide by zero. At speed 2 on a length of 10, a frame of 0.5 s
    // adds 2 * 0.5 / 10 = 0.1.
    if (length > 0 && followSpeed != 0)
        to = clampPercentage(from + followSpeed * time().deltaTime() / length);
    positionPercentage = from;  // a value set straight into the field counts as a silent move
    moveTo(to, true);
}

void PathFollower::setPositionPercentage(float percentage) {
    if (!std::isfinite(percentage)) {
        if (hasObject() && object().scene())
            log().error(object().path() + ": ignored a path percentage that is not a number");
        return;
    }
    // The field is public and may hold NaN, which would make the forward test in moveTo false and
    // fire nothing.
    positionPercentage = clampPercentage(positionPercentage);
    moveTo(percentage, true);
}

void PathFollower::setPositionPercentageSilently(float percentage) {
    if (!std::isfinite(percentage)) return;
    moveTo(percentage, false);
}

void PathFollower::moveTo(float percentage, bool fire) {
    const float from = positionPercentage;
    positionPercentage = clampPercentage(percentage);
    place();
    if (fire && positionPercentage > from) fireMarkers(from, positionPercentage);
}

void PathFollower::fireMarkers(float from, float to) {
    // Handlers may change the path or its markers: look them up afresh for each one.
    for (std::size_t i = 0;; ++i) {
        Path* p = path.get();
        if (!p || i >= p->markers().size()) return;
        const Path::Marker& m = p->markers()[i];
        // The range is open at `from` and closed at `to`: moving from 0.2 to 0.5 fires a marker at
        // 0.5, and the next move skips it.
        if (m.percentage <= from) continue;
        // Ending here relies on markers in ascending order.
        if (m.percentage > to) return;
        // Copied because a handler may remove the marker behind `m`.
        const std::string name = m.name;
        markerPassed_.event.raise(*this, name);
    }
}

float PathFollower::distanceAlong() const {
    const Path* p = path.get();
    return p ? p->distanceAt(positionPercentage) : 0.0f;
}

void PathFollower::place() {
    Path* p = requirePath();
    if (!p || !hasObject()) return;
    const float d = p->distanceAt(positionPercentage);
    object().setPosition(p->pointAtDistance(d));
    if (alignToPath) object().setRotation(Quat::lookRotation(p->tangentAtDistance(d), Vec3::up()));
}

void PathFollower::reflect(TypeBuilder<PathFollower>& t) {
    t.field("path", &PathFollower::path)
        .field("followSpeed", &PathFollower::followSpeed)
        .field("positionPercentage", &PathFollower::positionPercentage)
        .field("alignToPath", &PathFollower::alignToPath);
}

}  // namespace engine
