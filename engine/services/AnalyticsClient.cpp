/*
 * Stamps each level event with the clock, appends it to an optional log file and keeps it in
 * memory. Events enter through send(), which drops them when the client is uninitialised and
 * otherwise writes before recording. A failed write ends file output for this client, but events
 * are still recorded in memory.
 */
#include "engine/services/AnalyticsClient.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsClient::AnalyticsClient(bool initialized, Clock clock)
    : initialised_(initialized), clock_(clock ? std::move(clock) : wallClock) {}

AnalyticsClient::AnalyticsClient(std::filesystem::path eventLog, Log& log, bool initialized, Clock clock)
    : path_(std::move(eventLog)),
      log_(&log),
      initialised_(initialized),
      clock_(clock ? std::move(clock) : wallClock) {}

// The time is cut, not rounded, to milliseconds: 12.3456 becomes 12345 and then 12.345.
std::string AnalyticsClient::toJsonLine(const AnalyticsEvent& e) {
    // Milliseconds are plenty for an event time and keep the lines short.
    const double time = static_cast<double>(static_cast<long long>(e.time * 1000.0)) / 1000.0;
    return nlohmann::json{{"event", e.event}, {"level", e.level}, {"time", time}}.dump();
}

bool AnalyticsClient::send(const char* event, int level) {
    if (!initialised_) return false;
    AnalyticsEvent e{event, level, clock_()};
    // Must come before the move below, which takes the event's contents.
    append(e);
    events_.push_back(std::move(e));
    return true;
}

void AnalyticsClient::append(const AnalyticsEvent& e) {
    if (path_.empty() || !log_ || fileFailed_) return;
    // The file is opened on the first event and stays open; append mode keeps the lines of earlier
    // runs.
    if (!out_.is_open()) {
        std::error_code ec;
        // With ec a failed folder creation does not throw; the open then fails and is reported
        // below.
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        out_.open(path_, std::ios::app);
    }
    if (out_) out_ << toJsonLine(e) << '\n' << std::flush;
    if (!out_) {
        // Said once: a full disk should not flood the error log with a line per event.
        fileFailed_ = true;
        log_->error(fmt::format("analytics event log {} cannot be written; events are kept in memory only",
                                path_.string()));
    }
}

}  // namespace engine
