#pragma once
// A recorded session: how it was set up (seed, frame time, screen, variant, content hash, the store
// and remote configuration it started from) and every outside event with the frame it reached the
// run in. Playing the events into a session set up the same way reproduces the session exactly.
//
// On disk: one JSON header line, then the event stream (JSON lines), zlib-compressed when large.
// The header names the stream's encoding, its stored and decoded sizes and its event count, so a
// cut or edited file is refused with the reason instead of played wrong.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreValue.h"

namespace game {

struct ReplayEvent {
    enum class Kind : std::uint8_t {
        Pointer,  // the frame's pointer state changed: flags, x, y
        Text,     // text typed in the frame
        Dt,       // the frame time from this frame on
        Screen,   // the screen size from this frame on: x = width, y = height
        Pause,    // before the frame, the app went to the background (flags 1) or came back (0)
        Command,  // before the frame, a protocol command that changes the game by other means than input
        Key,      // before the frame, a key with an action of its own ("escape")
    };
    // Pointer flags: what the frame's input step saw.
    static constexpr std::uint8_t kDown = 1, kUp = 2, kHeld = 4;

    std::int64_t frame = 0;  // the frame it belongs to (1 is the first frame)
    Kind kind = Kind::Pointer;
    std::uint8_t flags = 0;
    float x = 0, y = 0;  // pointer position; screen size; Dt keeps the frame time in x
    std::string text;    // typed text; key name; command words joined by '\n'
};

struct ReplayStart {
    std::string variant = "press";
    std::uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    int width = 1080, height = 1920;
    std::string scene;  // the scene booted instead of the build's first (empty: the first)
    bool developer = false, analytics = true;
    std::string contentHash;
    std::map<std::string, engine::StoreValue> store;
    std::optional<std::string> remoteConfig;  // the text of the remote configuration file, if any
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr const char* kFormat = "jellypress-replay";
    ReplayStart start;
    std::int64_t frames = 0;  // frames played when it was saved
    double seconds = 0;       // game seconds then
    std::vector<ReplayEvent> events;
};

// Writes the replay; "" on success, else the reason.
std::string writeReplayFile(const Replay& replay, const std::string& path);
// The file as bytes and back (what the fuzzer and the tests drive).
std::string encodeReplay(const Replay& replay);
// Reads a replay; nullopt with `error` saying what is wrong with the file (never throws on content).
std::optional<Replay> decodeReplay(const std::string& bytes, std::string& error);
std::optional<Replay> readReplayFile(const std::string& path, std::string& error);

// A Command event's text: its words joined by '\n' (no word holds one), and back.
std::string joinCommandWords(const std::vector<std::string>& words);
std::vector<std::string> splitCommandWords(const std::string& text);

}  // namespace game
