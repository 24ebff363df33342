#include "automation/ScriptContext.h"

#include <algorithm>
#include <cmath>

namespace automation {

ScriptContext::ScriptContext(game::GameSession& session)
    : session_(session),
      targets_(session.runtime()),
      refs_(targets_, [&session](const std::string& id, std::type_index type,
                                 std::string& error) { return session.findAsset(id, type, error); }),
      panelManager_(targets_),
      view_(session.runtime(), panels_),
      input_(session.runtime()),
      autoplay_(view_, input_) {}

void ScriptContext::frame() {
    runtime().frame();
    autoplay_.afterFrame();
    if (frameHook_) frameHook_();
}

int ScriptContext::framesFor(double seconds) const {
    const double dt = session_.runtime().frameDt();
    if (seconds <= 0 || dt <= 0) return 0;
    // A hair below a whole frame counts as that frame, so 1.0 s at 1/60 is 60 frames, not 61.
    return std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-6)));
}

}  // namespace automation
