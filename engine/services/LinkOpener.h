#pragma once
// Opens a link in the desktop's opener. The URL is handed to the opener program as one argument
// through posix_spawnp, never through a shell, so nothing in it is interpreted; the call does not
// wait, and a helper thread reaps the child when it ends.
//
// Refused (logged, nothing opened): an empty URL, one with control characters (bytes below 0x20
// and 0x7F), and one starting with '-', which the opener would take for an option of its own.
// The recording mode opens nothing and keeps the URLs, for headless runs and tests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace engine {

class LinkOpener : public Service {
  public:
    enum class Mode { Desktop, Recording };

    // Without a log, refusals go to the current run's error log.
    explicit LinkOpener(Mode mode = Mode::Recording, std::string program = "xdg-open", Log* log = nullptr);
    explicit LinkOpener(Log& log, Mode mode = Mode::Recording, std::string program = "xdg-open")
        : LinkOpener(mode, std::move(program), &log) {}

    // True when the URL was handed on (or recorded).
    bool open(std::string_view url);

    Mode mode() const { return mode_; }
    const std::vector<std::string>& opened() const { return opened_; }
    std::vector<std::string> take() { return std::exchange(opened_, {}); }

    // Empty when the URL may be opened, else why not.
    static std::string refusal(std::string_view url);

  private:
    bool spawn(const std::string& url);

    Log* log_;
    Mode mode_;
    std::string program_;
    std::vector<std::string> opened_;
};

}  // namespace engine
