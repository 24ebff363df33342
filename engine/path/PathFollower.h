#pragma once
// Moves its object along a Path: each frame the position percentage (0..1 of the path's length)
// grows by followSpeed (units per second along the path, scaled time) over the path's length, and
// the object is placed at that point and, with alignToPath, turned to face along the path. The
// percentage is clamped to 0..1; at 1 the follower stops.
//
// Markers of the path fire markerPassed when the follower moves forward past them, by its own
// motion or by setPositionPercentage; setPositionPercentageSilently (and setting the field
// directly) moves it without firing any, for jumps such as a knockback. Moving back never fires.
// A marker fires again if the follower passes it again after being moved back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/path/Path.h"

namespace engine {

class PathFollower : public Component {
  public:
    Handle<Path> path;
    float followSpeed = 0;
    float positionPercentage = 0;
    bool alignToPath = true;

    static void reflect(TypeBuilder<PathFollower>& t);

    using MarkerEvent = Event<PathFollower&, const std::string&>;
    // Raised with this follower and the marker's name.
    MarkerEvent& markerPassed() { return markerPassed_.event; }

    // Moves to a percentage (clamped to 0..1), firing the markers passed on the way forward.
    void setPositionPercentage(float percentage);
    // Moves to a percentage (clamped to 0..1) without firing any marker.
    void setPositionPercentageSilently(float percentage);
    // Distance along the path of the current percentage.
    float distanceAlong() const;
    // Puts the object at the current percentage (done by every move and every frame).
    void place();

    void onUpdate() override;

  private:
    void moveTo(float percentage, bool fireMarkers);
    void fireMarkers(float from, float to);
    Path* requirePath();

    // Subscribers belong to this instance: a copy made from a template starts with none.
    struct OwnEvent {
        MarkerEvent event;
        OwnEvent() = default;
        OwnEvent(const OwnEvent&) {}
        OwnEvent& operator=(const OwnEvent&) { return *this; }
    };
    OwnEvent markerPassed_;
    bool reportedMissingPath_ = false;
};

}  // namespace engine
