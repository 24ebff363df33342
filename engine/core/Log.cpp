/*
 * Fans each log line out to the registered sinks in the order they were added, and implements the
 * console, file and capture sinks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // A sink may remove itself while writing; iterate over a copy.
    auto sinks = sinks_;
    // The copied pointers also keep each sink alive through the loop; one removed midway still
    // gets this line.
    for (auto& s : sinks) s->write(line);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    // Drops every entry for this sink, even if it was added twice.
    sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void ConsoleLogSink::write(const LogLine& line) {
    FILE* f = (allToStderr_ || line.level == LogLevel::Error) ? stderr : stdout;
    std::fprintf(f, "%s%s\n", line.level == LogLevel::Error ? "error: " : "", line.text.c_str());
}

FileLogSink::FileLogSink(const std::string& path) : out_(path, std::ios::app) {}

void FileLogSink::write(const LogLine& line) {
    // After a failed open or write, lines are silently skipped.
    if (!out_) return;
    out_ << (line.level == LogLevel::Error ? "[error] " : "[debug] ") << line.text << '\n';
    // Flushing per line keeps earlier lines in the file if the process crashes.
    out_.flush();
}

bool CaptureLogSink::contains(std::string_view text) const {
    // Searches only lines still held, not those taken or dropped.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool CaptureLogSink::containsError(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
    });
}

}  // namespace engine
