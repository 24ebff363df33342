#pragma once
// Whether the code runs inside the authoring tools rather than the game. False in the game; the
// tools switch it on at start-up, before any scene loads.
namespace engine {

class Authoring {
  public:
    static bool isAuthoring() { return authoring_; }
    static void setAuthoring(bool on) { authoring_ = on; }

  private:
    static inline bool authoring_ = false;
};

}  // namespace engine
