/*
 * Sends level events to the analytics client and logs the outcome of each. The three senders share
 * one template, which looks for a ready client, sends through the small function it is given, and
 * logs either the sent text or the error text. Nothing is queued: an event without a ready client
 * is lost.
 */
#include "game/core/EventController.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/AnalyticsClient.h"

namespace game {

namespace {

// The client when it is there and initialised; a run without one counts as uninitialised.
engine::AnalyticsClient* readyClient() {
    auto* c = engine::Runtime::current().service<engine::AnalyticsClient>();
    return c && c->initialized() ? c : nullptr;
}

// Send is called with the client and the level, so a new kind of event needs only a lambda and its
// two texts.
template <class Send>
void sendLevelEvent(int level, Send send, const char* sentText, const char* errorText) {
    auto& log = engine::Runtime::current().log();
    auto* client = readyClient();
    if (!client) {
        log.error(errorText);
        return;
    }
    send(*client, level);
    // The number follows the text directly, so level 7 ends the line in "Level7".
    log.debug(sentText + std::to_string(level));
}

}  // namespace

// Only reports the client's state; it doesn't start the client.
void EventController::CheckOrvane() {
    auto& log = engine::Runtime::current().log();
    if (readyClient())
        log.debug("Orvane is initialized");
    else
        log.error("Orvane is not initialized");
}

void EventController::SendLevelStartedEvent(int level) {
    sendLevelEvent(
        level, [](engine::AnalyticsClient& c, int n) { c.levelStarted(n); },
        "Orvane Level Started Event: Level", "Level Started Event Error: Orvane is not initialized ");
}

// LevelCompleted calls this before it raises the stored level, so the number is that of the level
// just finished.
void EventController::SendLevelCompletedEvent(int level) {
    sendLevelEvent(
        level, [](engine::AnalyticsClient& c, int n) { c.levelCompleted(n); },
        "Orvane Level Completed: Level", "Level Completed Event Error: Orvane is not initialized ");
}

void EventController::SendLevelFailedEvent(int level) {
    sendLevelEvent(
        level, [](engine::AnalyticsClient& c, int n) { c.levelFailed(n); },
        "Orvane Level Failed Event: Level", "Level Failed Event Error: Orvane is not initialized ");
}

}  // namespace game
