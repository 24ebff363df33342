#pragma once
// Where a frame's drawing time goes, for the render benchmark. While on, every pass is finished
// (glFinish) before the next begins, so its time splits into issuing it (the CPU's part: building
// and uploading instances, and a software driver's vertex shading and binning) and finishing it
// (rasterising and shading its pixels). Off, it costs a branch per pass and changes nothing.
#include <array>
#include <chrono>

namespace app {

class PassClock {
  public:
    enum Pass { Collect, Shadow, Solid, Outline, Sky, SeeThrough, Paint, Overlay, Ui, Present, kPasses };
    struct Split {
        double issue = 0, finish = 0;  // seconds
    };

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // The frame's drawing starts now.
    void start();
    // Pass `p` has been issued: its time since the last mark is its issue; it is then finished.
    void end(Pass p);
    const Split& split(Pass p) const { return splits_[p]; }
    void reset() { splits_ = {}; }
    static const char* name(Pass p);

  private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    Clock::time_point last_{};
    std::array<Split, kPasses> splits_{};
};

}  // namespace app
