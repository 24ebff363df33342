/*
 * Splits each pass's time in two around a glFinish, adding to running totals until reset();
 * start() must precede the first end().
 */
#include "app/desktop/render/PassClock.h"

#include <epoxy/gl.h>

namespace app {

void PassClock::start() {
    if (!enabled_) return;
    glFinish();  // nothing of an earlier frame is counted here
    last_ = Clock::now();
}

void PassClock::end(Pass p) {
    if (!enabled_) return;
    Clock::time_point issued = Clock::now();
    glFinish();
    Clock::time_point done = Clock::now();
    splits_[p].issue += std::chrono::duration<double>(issued - last_).count();
    splits_[p].finish += std::chrono::duration<double>(done - issued).count();
    // The next pass is timed from here, so passes leave no gap.
    last_ = done;
}

const char* PassClock::name(Pass p) {
    // Indexed by Pass, so the order must match the enum's.
    static constexpr const char* kNames[kPasses] = {
        "collect", "shadow", "solid", "outline", "sky", "see-through", "paint", "overlays", "ui", "present"};
    return kNames[p];
}

}  // namespace app
