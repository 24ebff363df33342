#pragma once
// Data assets (tunable values, audio events, templates...) are shared by reference and live for
// the app's run: every component that names the same asset id sees the same object.
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Asset : public Referable {
  public:
    virtual ~Asset() = default;
    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    // Runs once the content has set every field (run-time state derived from tuned values).
    virtual void onLoaded() {}

  private:
    std::string id_;
};

}  // namespace engine
