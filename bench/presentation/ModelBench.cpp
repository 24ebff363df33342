// bench_models [FRAMES [BEFORE]]: the press game's "Level 5" with the shipped models beside the same
// level with every model swapped for the procedural cylinder it replaced, in one run: the level's
// load time (a fresh run's first load, which reads the model files, and a reload, which finds them
// read) and the render bench's frame rate for each. BEFORE, a content folder from before the models
// (`git archive bfc4aaf content | tar -x -C DIR`, then DIR/content), adds the level as its
// procedural art drew it, measured the same way.
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/DesktopApp.h"
#include "engine/core/Runtime.h"
#include "game/session/GameSession.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kLevel = "Level 5";

bool isModelInstance(const Json& o) {
    return o.is_object() && o.contains("template") && o["template"].is_string() &&
           o["template"].get<std::string>().starts_with("models/");
}

// The object as it was before models: a plain object with the instance's name and pose showing the
// unit cylinder, keeping what the instance adds.
Json procedural(const Json& instance) {
    Json o = Json::object();
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale", "children"})
        if (instance.contains(key)) o[key] = instance[key];
    if (!o.contains("name")) o["name"] = fs::path(instance["template"].get<std::string>()).stem().string();
    o["components"] = Json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "cylinder"}}}}});
    for (const Json& c : instance.value("components", Json::array())) o["components"].push_back(c);
    return o;
}

void swapModels(Json& j) {
    if (isModelInstance(j)) j = procedural(j);
    if (j.is_object() && j.value("type", "") == "MeshRenderer" && j.contains("fields"))
        j["fields"].erase("model");
    if (j.is_structured())
        for (Json& child : j) swapModels(child);
}

// A copy of the shipped content whose scenes and templates draw no model.
fs::path proceduralCopy(const fs::path& shipped) {
    fs::path dir = fs::temp_directory_path() / ("jp-bench-models-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(shipped, dir, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        Json doc = Json::parse(std::ifstream(e.path()), nullptr, false);
        if (doc.is_discarded()) continue;
        swapModels(doc);
        std::ofstream(e.path()) << doc.dump(1);
    }
    return dir;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct LoadTimes {
    double first = 0, reload = 0;  // milliseconds: medians
};

LoadTimes loadTimes(const std::string& contentDir) {
    std::vector<double> firsts, reloads;
    for (int run = 0; run < 7; ++run) {
        game::SessionOptions so;
        so.contentDir = contentDir;
        game::GameSession session(so);
        std::string error;
        if (!session.loadContent(error) || !session.boot(error)) {
            std::fprintf(stderr, "bench_models: %s\n", error.c_str());
            std::exit(1);
        }
        engine::Runtime& rt = session.runtime();
        for (int load = 0; load < 4; ++load) {
            auto t0 = Clock::now();
            if (!rt.loadScene(kLevel)) {
                std::fprintf(stderr, "bench_models: %s\n", rt.lastLoadError().c_str());
                std::exit(1);
            }
            (load == 0 ? firsts : reloads).push_back(ms(Clock::now() - t0));
            rt.frame();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(firsts), median(reloads)};
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const fs::path shipped = JP_SHIPPED_CONTENT;
    const fs::path plain = proceduralCopy(shipped);
    std::vector<std::pair<const char*, fs::path>> runs = {{"models", shipped}, {"procedural", plain}};
    if (argc > 2) runs.emplace_back("before", argv[2]);
    int status = 0;
    for (const auto& [label, dir] : runs) {
        LoadTimes t = loadTimes(dir.string());
        std::printf("%s: load of %s %.2f ms the first time in a run, %.2f ms again\n", label, kLevel, t.first,
                    t.reload);
        std::fflush(stdout);
        app::DesktopOptions options;
        options.contentDir = dir.string();
        if (argc > 1) options.benchFrames = std::max(1, std::atoi(argv[1]));
        std::printf("%s: ", label);
        std::fflush(stdout);
        status |= app::benchRender(options);
        std::fflush(stdout);
    }
    fs::remove_all(plain);
    return status;
}
