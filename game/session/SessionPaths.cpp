#include "game/session/SessionPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isContentRoot(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "games", ec);
}

}  // namespace

std::string shippedContentDir() {
    std::string fromEnv = envOr("JP_CONTENT_DIR", "");
    if (!fromEnv.empty()) return fromEnv;
    fs::path dir = executableFolder();
    if (dir.empty()) return {};
    std::vector<fs::path> candidates;
    for (fs::path up = dir; candidates.size() < 4; up = up.parent_path()) {
        candidates.push_back(up / "content");
        if (up == up.parent_path()) break;
    }
    candidates.push_back(dir.parent_path() / "share" / "jellypress" / "content");
    for (auto& c : candidates)
        if (isContentRoot(c)) return c.string();
    return {};
}

std::string makeTemporaryFolder() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / "jellypress-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::string(buf.data());
}

}  // namespace game
