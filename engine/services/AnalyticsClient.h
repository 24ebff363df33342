#pragma once
// The analytics client. The publisher's service is out of reach, so each level event is appended
// as one JSON line ({"event":"level_started","level":N,"time":T}, T in seconds since the Unix
// epoch) to a local event log, ready to be forwarded, and kept in memory for the automation
// protocol.
//
// An uninitialised client drops every event: nothing is written or recorded and the send returns
// false. Reporting that is the caller's business (the game logs it in its own words).
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace engine {

struct AnalyticsEvent {
    std::string event;  // "level_started", "level_completed" or "level_failed"
    int level = 0;
    double time = 0;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsClient : public Service {
  public:
    using Clock = std::function<double()>;  // seconds since the Unix epoch

    // Events in memory only.
    explicit AnalyticsClient(bool initialized = true, Clock clock = {});
    // Events also appended to eventLog (none when empty); the file's folder is created when missing.
    AnalyticsClient(std::filesystem::path eventLog, Log& log, bool initialized = true, Clock clock = {});

    bool initialized() const { return initialised_; }

    bool levelStarted(int level) { return send("level_started", level); }
    bool levelCompleted(int level) { return send("level_completed", level); }
    bool levelFailed(int level) { return send("level_failed", level); }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // The events since the previous take.
    std::vector<AnalyticsEvent> take() { return std::exchange(events_, {}); }

    static std::string toJsonLine(const AnalyticsEvent& e);

  private:
    bool send(const char* event, int level);
    void append(const AnalyticsEvent& e);

    std::filesystem::path path_;
    Log* log_ = nullptr;
    bool initialised_;
    Clock clock_;
    std::ofstream out_;
    bool fileFailed_ = false;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
