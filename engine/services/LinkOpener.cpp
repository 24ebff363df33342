#include "engine/services/LinkOpener.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/services/ServiceLog.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Opens a link in a new tab of the page's browser.
EM_JS(void, jpOpenLinkInTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

extern char** environ;

namespace engine {

LinkOpener::LinkOpener(Mode mode, std::string program, Log* log)
    : log_(log), mode_(mode), program_(std::move(program)) {}

std::string LinkOpener::refusal(std::string_view url) {
    if (url.empty()) return "the URL is empty";
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) return fmt::format("the URL contains the control character 0x{:02X}", b);
    }
    if (url.front() == '-') return "the URL starts with '-'";
    return {};
}

bool LinkOpener::open(std::string_view url) {
    if (const std::string why = refusal(url); !why.empty()) {
        // The URL is not echoed raw: it may hold the very characters that make it unsafe.
        reportError(log_, fmt::format("link not opened: {}", why));
        return false;
    }
    std::string link(url);
    if (mode_ == Mode::Recording) {
        opened_.push_back(std::move(link));
        return true;
    }
    if (!spawn(link)) return false;
    opened_.push_back(std::move(link));
    return true;
}

bool LinkOpener::spawn(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // In a browser page the link opens in a new tab. Only web addresses: any other scheme (a
    // script URL above all) would run in the page's own browser.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        reportError(log_, "link not opened: a browser page opens only http and https links");
        return false;
    }
    jpOpenLinkInTab(url.c_str());
    return true;
#else
    std::string program = program_, argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        reportError(log_,
                    fmt::format("link not opened: {} cannot be started ({})", program_, std::strerror(rc)));
        return false;
    }
    // The opener may stay up for as long as the browser it starts; wait for it off the main thread.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace engine
