/*
 * Finds the folder with the game's content and makes temporary folders. The search builds a list
 * of candidates from the environment and the executable's location, then takes the first that
 * holds a "games" folder. The not-found message rebuilds the same list, so it names the places
 * that were tried.
 */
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
    // A variable set to nothing counts as unset.
    return v && *v ? std::string(v) : fallback;
}

fs::path executableFolder() {
    // Linux keeps a link to the running program here; if it cannot be read, only the environment's
    // place is left to search.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isContentRoot(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p / "games", ec);
}

}  // namespace

// Earlier places win. For /opt/app/bin the list is /opt/app/share/jellypress/content,
// /opt/app/bin/content, /opt/app/content, /opt/content and /content, after the environment's
// folder if there is one.
std::vector<std::string> contentSearchPlaces(const std::string& exeFolder, const std::string& fromEnv) {
    std::vector<std::string> places;
    if (!fromEnv.empty()) places.push_back(fromEnv);
    if (exeFolder.empty()) return places;
    const fs::path dir(exeFolder);
    places.push_back((dir.parent_path() / "share" / "jellypress" / "content").string());
    fs::path up = dir;
    for (int level = 0; level < 4; ++level, up = up.parent_path()) {
        places.push_back((up / "content").string());
        // The root is its own parent, so going on would list it again.
        if (up == up.parent_path()) break;
    }
    return places;
}

std::vector<std::string> contentSearchPlaces() {
    return contentSearchPlaces(executableFolder().string(), envOr("JP_CONTENT_DIR", ""));
}

std::string firstContentRoot(const std::vector<std::string>& places) {
    for (const std::string& place : places)
        if (isContentRoot(place)) return place;
    return {};
}

std::string shippedContentDir() {
    std::string fromEnv = envOr("JP_CONTENT_DIR", "");
    // A folder from the environment is returned without looking for "games" in it.
    return fromEnv.empty() ? firstContentRoot(contentSearchPlaces()) : fromEnv;
}

std::string contentNotFoundMessage() {
    std::string message = "no content folder found (pass --content DIR or set JP_CONTENT_DIR); looked in: ";
    const std::vector<std::string> places = contentSearchPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) message += (i ? ", " : "") + places[i];
    return message;
}

std::string makeTemporaryFolder() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / "jellypress-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::string(buf.data());
}

}  // namespace game
