/*
 * Finds points and directions on a spline by distance travelled. A query first calls refresh(),
 * which rebuilds the arc-length table if the fields differ from the copies taken at the last
 * build; parameterAt() then turns the distance into a spline parameter and evaluate() turns that
 * into a point. These helpers read the copies, not the public fields, so they must run after
 * refresh(). Markers have a separate cache of the same kind, and const calls may write to both.
 */
#include "engine/path/Path.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Centripetal knot spacing; the floor keeps repeated points from dividing by zero.
float knot(Vec3 a, Vec3 b) {
    // The square root makes the spacing centripetal: points 9 apart get knots 3 apart.
    return std::max(std::sqrt(Vec3::distance(a, b)), 1e-4f);
}

// The line through a at ta and b at tb, read at t, which may lie outside that range: ta = 0, tb =
// 2, t = 3 gives -0.5a + 1.5b. ta and tb must differ, hence the floor in knot().
Vec3 mix(Vec3 a, float ta, Vec3 b, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Barry and Goldman's pyramid for the centripetal Catmull-Rom segment from p1 to p2.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float s) {
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // s runs over 0..1 between the inner knots, so s = 0 gives p1 and s = 1 gives p2.
    const float t = t1 + (t2 - t1) * s;
    const Vec3 a1 = mix(p0, t0, p1, t1, t), a2 = mix(p1, t1, p2, t2, t), a3 = mix(p2, t2, p3, t3, t);
    const Vec3 b1 = mix(a1, t0, a2, t2, t), b2 = mix(a2, t1, a3, t3, t);
    return mix(b1, t1, b2, t2, t);
}

}  // namespace

// ---- Table ----

void Path::refresh() const {
    if (!built_ || builtClosed_ != closed || builtPoints_ != controlPoints) rebuildTable();
}

std::size_t Path::segmentCount() const {
    const std::size_t n = builtPoints_.size();
    if (n < 2) return 0;
    // Closing adds the segment from the last point to the first: three points make two segments
    // open, three closed.
    return builtClosed_ ? n : n - 1;
}

// Needs at least two points. An open path mirrors the neighbour at each end: points at x = 1 and x
// = 4 put point -1 at x = -2. A closed one wraps, and the added n handles negative remainders:
// with n = 4, -1 becomes 3.
Vec3 Path::pointAt(long i) const {
    const long n = static_cast<long>(builtPoints_.size());
    if (builtClosed_) return builtPoints_[static_cast<std::size_t>(((i % n) + n) % n)];
    if (i < 0) return builtPoints_[0] * 2 - builtPoints_[1];
    if (i >= n)
        return builtPoints_[static_cast<std::size_t>(n - 1)] * 2 -
               builtPoints_[static_cast<std::size_t>(n - 2)];
    return builtPoints_[static_cast<std::size_t>(i)];
}

Vec3 Path::evaluate(float u) const {
    const std::size_t segments = segmentCount();
    if (segments == 0) return builtPoints_.empty() ? Vec3{} : builtPoints_[0];
    u = mathf::clamp(u, 0.0f, static_cast<float>(segments));
    // At the very end u equals the segment count, so it is held to the last segment: with three
    // segments, u = 3 becomes segment 2 with s = 1.
    const long seg = std::min(static_cast<long>(u), static_cast<long>(segments) - 1);
    const float s = u - static_cast<float>(seg);
    return catmullRom(pointAt(seg - 1), pointAt(seg), pointAt(seg + 1), pointAt(seg + 2), s);
}

void Path::rebuildTable() const {
    // The copies come first because segmentCount() and evaluate() below read them.
    builtPoints_ = controlPoints;
    builtClosed_ = closed;
    built_ = true;
    cumulative_.clear();
    const std::size_t samples = segmentCount() * kSamplesPerSegment;
    if (samples == 0) return;
    // One entry more than there are samples, for the leading 0. The entries sum straight chords
    // between samples.
    cumulative_.reserve(samples + 1);
    cumulative_.push_back(0);
    Vec3 previous = evaluate(0);
    for (std::size_t j = 1; j <= samples; ++j) {
        const Vec3 p = evaluate(static_cast<float>(j) / kSamplesPerSegment);
        cumulative_.push_back(cumulative_.back() + Vec3::distance(previous, p));
        previous = p;
    }
}

float Path::parameterAt(float distance) const {
    if (cumulative_.size() < 2) return 0;
    // A distance that isn't finite counts as 0, so infinity gives the start, not the end.
    const float d = mathf::clamp(std::isfinite(distance) ? distance : 0.0f, 0.0f, cumulative_.back());
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    std::size_t j = it == cumulative_.begin() ? 0 : static_cast<std::size_t>(it - cumulative_.begin()) - 1;
    // Keeps j + 1 inside the table when d is the full length. With entries {0, 1, 3}, d = 2 gives
    // j = 1, f = 0.5, and d = 3 gives j = 1, f = 1.
    j = std::min(j, cumulative_.size() - 2);
    const float span = cumulative_[j + 1] - cumulative_[j];
    const float f = span > 0 ? (d - cumulative_[j]) / span : 0.0f;
    return (static_cast<float>(j) + f) / kSamplesPerSegment;
}

// ---- Queries ----

float Path::length() const {
    refresh();
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

float Path::distanceAt(float percentage) const {
    return mathf::clamp01(std::isfinite(percentage) ? percentage : 0.0f) * length();
}

Vec3 Path::localPointAtDistance(float distance) const {
    refresh();
    return evaluate(parameterAt(distance));
}

Vec3 Path::localTangentAtDistance(float distance) const {
    refresh();
    const std::size_t segments = segmentCount();
    if (segments == 0) return Vec3::forward();
    constexpr float h = 1e-3f;
    const float u = parameterAt(distance), end = static_cast<float>(segments);
    // A central difference, which becomes one-sided at the ends where u is clamped.
    Vec3 d = evaluate(std::min(u + h, end)) - evaluate(std::max(u - h, 0.0f));
    if (d.sqrLength() < 1e-12f) {  // a stretch of repeated points: fall back to the chord
        const long seg = std::min(static_cast<long>(u), static_cast<long>(segments) - 1);
        d = pointAt(seg + 1) - pointAt(seg);
    }
    return d.sqrLength() < 1e-12f ? Vec3::forward() : d.normalized();
}

Vec3 Path::pointAtDistance(float distance) const {
    const Vec3 local = localPointAtDistance(distance);
    return hasObject() ? object().transformPoint(local) : local;
}

Vec3 Path::tangentAtDistance(float distance) const {
    const Vec3 local = localTangentAtDistance(distance);
    if (!hasObject()) return local;
    const Vec3 p = localPointAtDistance(distance);
    // Transforming two points and subtracting cancels the object's position but keeps the effect
    // of its scale on the direction.
    const Vec3 d = object().transformPoint(p + local) - object().transformPoint(p);
    return d.sqrLength() < 1e-12f ? local : d.normalized();
}

// ---- Markers ----

const std::vector<Path::Marker>& Path::markers() const {
    // The returned reference stays the same, but a rebuild replaces its contents.
    if (!markersBuilt_ || builtMarkerNames_ != markerNames || builtMarkerPercentages_ != markerPercentages)
        rebuildMarkers();
    return markers_;
}

void Path::rebuildMarkers() const {
    builtMarkerNames_ = markerNames;
    builtMarkerPercentages_ = markerPercentages;
    markersBuilt_ = true;
    markers_.clear();
    const std::size_t n = std::min(markerNames.size(), markerPercentages.size());
    // Reported just for an object in a scene. The copies above are already updated, so the message
    // waits for another change to the lists.
    if (markerNames.size() != markerPercentages.size() && hasObject() && object().scene())
        log().error(object().path() + ": the Path has " + std::to_string(markerNames.size()) +
                    " marker names but " + std::to_string(markerPercentages.size()) +
                    " marker percentages; the unmatched ones are ignored");
    for (std::size_t i = 0; i < n; ++i) {
        const float p = markerPercentages[i];
        // Also keeps NaN out of the sort, whose ordering it would break.
        markers_.push_back({markerNames[i], mathf::clamp01(std::isfinite(p) ? p : 0.0f)});
    }
    // Stable, so markers at the same percentage keep their listed order.
    std::stable_sort(markers_.begin(), markers_.end(),
                     [](const Marker& a, const Marker& b) { return a.percentage < b.percentage; });
}

void Path::reflect(TypeBuilder<Path>& t) {
    // The caches are left out because they are derived from these fields.
    t.field("controlPoints", &Path::controlPoints)
        .field("closed", &Path::closed)
        .field("markerNames", &Path::markerNames)
        .field("markerPercentages", &Path::markerPercentages);
}

}  // namespace engine
