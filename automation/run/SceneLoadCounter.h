#pragma once
// Counts scene loads and notes when the last one happened, so a watcher can tell a reload of the
// same scene from no load at all and time a level from its start.
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace automation {

class SceneLoadCounter : public engine::Service {
  public:
    explicit SceneLoadCounter(engine::Runtime& runtime) : runtime_(runtime) {}
    void sceneLoaded(engine::Scene&) override {
        ++count_;
        lastLoadTime_ = runtime_.time().unscaledTime();
    }
    std::uint64_t count() const { return count_; }
    double lastLoadTime() const { return lastLoadTime_; }  // unscaled seconds

  private:
    engine::Runtime& runtime_;
    std::uint64_t count_ = 0;
    double lastLoadTime_ = 0;
};

}  // namespace automation
