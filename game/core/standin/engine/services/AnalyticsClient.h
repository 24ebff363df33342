/*
 * Collects level events in call order until take hands them over. The three level calls go through
 * add, which drops events when the client was constructed as not initialized.
 */
#pragma once
// Stand-in: the analytics client, keeping events in memory.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class AnalyticsClient : public Service {
public:
    struct Event {
        std::string event;
        int level;
    };
    explicit AnalyticsClient(bool initialized = true) : initialized_(initialized) {}
    bool initialized() const { return initialized_; }
    void levelStarted(int n) { add("level_started", n); }
    void levelCompleted(int n) { add("level_completed", n); }
    void levelFailed(int n) { add("level_failed", n); }
    // Moves the list out and leaves an empty one, so each event is returned once.
    std::vector<Event> take() { return std::exchange(events_, {}); }

private:
    void add(const char* e, int n) {
        if (initialized_) events_.push_back({e, n});
    }
    bool initialized_;
    std::vector<Event> events_;
};

}  // namespace engine
