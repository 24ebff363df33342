#pragma once
// How a game session is set up: which game, which content and save, and the headless clocks.
#include <cstdint>
#include <string>

namespace game {

enum class StoreMode {
    Player,     // the player's save for the variant (or storePath)
    Temporary,  // a new empty store in a temporary folder, removed with the session (or storePath)
};

struct SessionOptions {
    std::string variant = "press";
    std::string contentDir;  // a content folder (holding games/<variant>) or a variant folder; empty: shipped
    std::string storePath;   // an explicit store file; wins over storeMode
    StoreMode storeMode = StoreMode::Temporary;
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    int width = 1080, height = 1920;
    std::string remoteConfigPath;  // empty: remote_config.json in the save folder
    bool analytics = true;         // false: the analytics client runs uninitialised
    bool headless = true;          // recording haptics and link opener, no devices
    bool developer = false;        // the start panels show the developer-page button (testers)
    std::string scene;             // boot loads this scene of the build instead of the first
};

// Parses "WxH" (positive integers); false when malformed.
bool parseScreenSize(const std::string& text, int& width, int& height);

}  // namespace game
