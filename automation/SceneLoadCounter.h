#pragma once
// Counts scene loads, so a watcher can tell a reload of the same scene from no load at all.
#include <cstdint>

#include "engine/core/Service.h"

namespace automation {

class SceneLoadCounter : public engine::Service {
public:
    void sceneLoaded(engine::Scene&) override { ++count_; }
    std::uint64_t count() const { return count_; }

private:
    std::uint64_t count_ = 0;
};

}  // namespace automation
