#pragma once
// A shipped game in-process for benchmarks and tests: the real session of one variant, loaded and
// booted on its own store file (none: a store in memory), and the script context that drives it.
#include <memory>
#include <stdexcept>
#include <string>

#include "automation/protocol/ScriptContext.h"
#include "engine/core/Runtime.h"
#include "game/session/GameSession.h"

namespace automation {

class SessionRig {
  public:
    SessionRig(const std::string& variant, const std::string& contentDir, const std::string& storePath = {})
        : session(options(variant, contentDir, storePath)) {
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) throw std::runtime_error(error);
        context = std::make_unique<ScriptContext>(session);
    }
    static game::SessionOptions options(const std::string& variant, const std::string& contentDir,
                                        const std::string& storePath) {
        game::SessionOptions o;
        o.storePath = storePath;
        o.variant = variant;
        o.contentDir = contentDir;
        return o;
    }
    engine::Runtime& rt() { return session.runtime(); }
    void frames(int n) { context->frames(n); }

    game::GameSession session;
    std::unique_ptr<ScriptContext> context;
};

}  // namespace automation
