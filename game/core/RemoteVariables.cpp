/*
 * Copies three remote settings into static fields, which can be read without holding the
 * component, and falls back to fixed defaults. onCreate first settles which component survives,
 * then fills the values and registers itself, so a duplicate neither reads the configuration nor
 * replaces the live instance.
 */
#include "game/core/RemoteVariables.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/RemoteConfig.h"

namespace game {

void RemoteVariables::onCreate() {
    RemoteVariables* live = instance.get();
    if (live && live != this && !live->destroyed()) {
        object().destroy();
        return;
    }
    SetRemoteVariables();
    instance = this;
    runtime().keepAcrossLoads(object().root());
}

void RemoteVariables::SetRemoteVariables() {
    auto& rt = engine::Runtime::current();
    auto* config = rt.service<engine::RemoteConfig>();
    // These are the same defaults as in the lookups below; writing them again clears values left
    // by an earlier call or a setter.
    if (!config) {
        rt.log().error("RemoteVariables: the run has no remote configuration; the defaults stay");
        interstitialWaitTime = 120;
        interstitial_start_level = 1;
        show_economy_button = false;
        return;
    }
    interstitialWaitTime = config->getInt("interstitial_wait_time", 120);
    interstitial_start_level = config->getInt("interstitial_start_level", 1);
    show_economy_button = config->getBool("show_economy_button", false);
}

// Cuts at each comma and keeps empty parts: "a,,b" gives "a", "" and "b", and an empty string
// gives one empty part. When no comma is left, comma is npos and substr cuts the huge length down
// to the rest of the text.
std::vector<std::string> RemoteVariables::SplitToArray(const std::string& str) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = str.find(',', start);
        parts.push_back(str.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

void RemoteVariables::reflect(engine::TypeBuilder<RemoteVariables>& t) {
    // The fields are static, so no pointer to member can name them; the accessor pairs expose them
    // instead.
    t.property("interstitialWaitTime", &RemoteVariables::waitTime, &RemoteVariables::setWaitTime)
        .property("interstitial_start_level", &RemoteVariables::startLevel, &RemoteVariables::setStartLevel)
        .property("show_economy_button", &RemoteVariables::economyButton, &RemoteVariables::setEconomyButton);
}

}  // namespace game
