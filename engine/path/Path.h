#pragma once
// A smooth path through control points: a centripetal Catmull-Rom spline (it passes through every
// point and never loops or cusps between close points), parametrised by arc length through a
// lookup table. The points are in the local space of the path's object; distances and the length
// are in those local units (the same as world units while the object is unscaled), and points and
// tangents come out in world space.
//
// Markers are named places along the path at percentages 0..1 (`markerNames[i]` at
// `markerPercentages[i]`); a PathFollower raises its marker event when it passes one.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class Path : public Component {
  public:
    std::vector<Vec3> controlPoints;  // local space of this object
    bool closed = false;              // joins the last point back to the first
    std::vector<std::string> markerNames;
    std::vector<float> markerPercentages;

    static void reflect(TypeBuilder<Path>& t);

    // Length along the curve (0 with fewer than two points).
    float length() const;
    // Distance along the path of a percentage 0..1 (clamped).
    float distanceAt(float percentage) const;

    // Local-space point and unit tangent at a distance along the path (clamped to the ends).
    Vec3 localPointAtDistance(float distance) const;
    Vec3 localTangentAtDistance(float distance) const;
    // World-space point and unit tangent.
    Vec3 pointAtDistance(float distance) const;
    Vec3 tangentAtDistance(float distance) const;
    Vec3 pointAtPercentage(float percentage) const { return pointAtDistance(distanceAt(percentage)); }
    Vec3 tangentAtPercentage(float percentage) const { return tangentAtDistance(distanceAt(percentage)); }

    struct Marker {
        std::string name;
        float percentage;
    };
    // The markers sorted by percentage. A name without a percentage (or the reverse) is reported
    // on the error log once per change and left out.
    const std::vector<Marker>& markers() const;

  private:
    void refresh() const;
    void rebuildTable() const;
    void rebuildMarkers() const;
    static constexpr int kSamplesPerSegment = 32;
    // Spline position at parameter u in [0, segments]: segment floor(u), local parameter frac(u).
    Vec3 evaluate(float u) const;
    std::size_t segmentCount() const;
    Vec3 pointAt(long i) const;  // control point i with the ends extended or wrapped
    float parameterAt(float distance) const;

    // Cache of what the table was built from; rebuilt when the fields change.
    mutable std::vector<Vec3> builtPoints_;
    mutable bool builtClosed_ = false;
    mutable bool built_ = false;
    mutable std::vector<float> cumulative_;  // arc length at u = j / kSamplesPerSegment
    mutable std::vector<std::string> builtMarkerNames_;
    mutable std::vector<float> builtMarkerPercentages_;
    mutable std::vector<Marker> markers_;
    mutable bool markersBuilt_ = false;
};

}  // namespace engine
