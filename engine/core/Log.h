#pragma once
// The debug log and the error log: plain lines fanned out to sinks (console, file, capture).
#include <cstddef>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

class Log {
  public:
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void addSink(std::shared_ptr<LogSink> sink);
    void removeSink(const std::shared_ptr<LogSink>& sink);

  private:
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Debug lines to standard output, errors to standard error (or both to standard error).
class ConsoleLogSink : public LogSink {
  public:
    explicit ConsoleLogSink(bool allToStderr = false) : allToStderr_(allToStderr) {}
    void write(const LogLine& line) override;

  private:
    bool allToStderr_;
};

// Appends "[debug] text" / "[error] text" lines to a file.
class FileLogSink : public LogSink {
  public:
    explicit FileLogSink(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    void write(const LogLine& line) override;

  private:
    std::ofstream out_;
};

// Keeps lines in memory for tests and the automation protocol. Past `limit` unread lines the
// oldest go, so a long run that nobody reads does not grow without bound.
class CaptureLogSink : public LogSink {
  public:
    explicit CaptureLogSink(std::size_t limit = 100000) : limit_(limit) {}
    void write(const LogLine& line) override {
        if (lines_.size() >= limit_ && !lines_.empty()) {
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
            ++dropped_;
        }
        lines_.push_back(line);
    }
    // How many times old lines were dropped to stay under the limit.
    std::size_t dropCount() const { return dropped_; }
    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<LogLine> take() { return std::exchange(lines_, {}); }
    bool contains(std::string_view text) const;
    bool containsError(std::string_view text) const;  // an error line holds the text
    void clear() { lines_.clear(); }

  private:
    std::size_t limit_;
    std::size_t dropped_ = 0;
    std::vector<LogLine> lines_;
};

}  // namespace engine
