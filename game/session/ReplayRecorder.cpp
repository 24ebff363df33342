/*
 * Builds a session's replay in memory and writes it on request or when the process goes down. The
 * constructor captures the start state and registers the recorder for the crash handlers. After
 * that inputStep() adds what changed in a frame, while pauses, commands and keys given between
 * frames are numbered for the coming one. Events pass through push(); while stopped_ is set it
 * keeps no more and replay() refuses, which save() hands on as its error text.
 */
#include "game/session/ReplayRecorder.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/Store.h"
#include "game/session/ReplayFingerprint.h"

namespace game {

namespace {

// The recorder of the newest live session, for the handlers of a process that is going down.
ReplayRecorder* gLiveRecorder = nullptr;
std::atomic<bool> gCrashReplayWritten{false};
std::terminate_handler gPreviousTerminate = nullptr;

// The exchange lets only the first caller through: terminate normally ends in abort, whose handler
// would otherwise write the replay a second time.
void writeCrashReplayOnce() {
    if (!gLiveRecorder || gCrashReplayWritten.exchange(true)) return;
    gLiveRecorder->saveCrashReplay();
}

// Writing a file is more than a signal handler may safely do: an abort from inside the allocator
// could hang it. The process is going down anyway, so the replay is worth trying, and the alarm
// ends a hung attempt.
void onAbortWriteReplay(int sig) {
    alarm(10);
    writeCrashReplayOnce();
    // With the default action back, the raised signal ends the process as a plain abort would
    // instead of entering this handler again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onTerminateWriteReplay() {
    writeCrashReplayOnce();
    // A terminate handler must not return, so the abort() below covers a missing earlier handler
    // or one that comes back.
    if (gPreviousTerminate) gPreviousTerminate();
    std::abort();
}

void installCrashHandlers() {
    // A second installation would get our own handler back as the previous one, and it would then
    // call itself without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    gPreviousTerminate = std::set_terminate(onTerminateWriteReplay);
    std::signal(SIGABRT, onAbortWriteReplay);
}

// Compares bits rather than using ==, so that a NaN equals itself and is not recorded anew each
// frame, while 0.0 and -0.0 count as a change.
bool sameFloatBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The remote configuration as the session reads it: only a regular file is read (the service
// takes anything else as absent and uses the defaults), and one too large to keep is refused.
std::optional<std::string> readFileIfThere(const std::filesystem::path& path, std::size_t limit,
                                           bool& tooLarge) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    // On failure file_size gives the largest value of its type, so a file whose size cannot be
    // read also counts as too large.
    if (std::filesystem::file_size(path, ec) > limit) return tooLarge = true, std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Runtime& runtime, const SessionOptions& options,
                               std::string contentFolder, const std::string& saveFolder,
                               std::string crashFolder)
    : rt_(runtime), contentFolder_(std::move(contentFolder)), crashFolder_(std::move(crashFolder)) {
    start_.variant = options.variant;
    start_.seed = options.seed;
    start_.dt = options.dt;
    start_.width = options.width, start_.height = options.height;
    start_.scene = options.scene;
    start_.developer = options.developer;
    start_.analytics = options.analytics;
    namespace fs = std::filesystem;
    const fs::path remote = options.remoteConfigPath.empty()
                                ? fs::path(saveFolder) / engine::RemoteConfig::kFileName
                                : fs::path(options.remoteConfigPath);
    bool tooLarge = false;
    start_.remoteConfig = readFileIfThere(remote, kMaxStoreBytes, tooLarge);
    takeStart();
    // Has to follow takeStart(), which clears stopped_ and would wipe this reason.
    if (tooLarge) {
        stopped_ = "the remote configuration " + remote.string() + " is too large to record";
        rt_.log().error("replay: " + stopped_ + "; this session is not recorded");
    }
    // A recorder may be made while another exception is already unwinding; only a count above this
    // one means that its own session is failing.
    uncaughtAtStart_ = std::uncaught_exceptions();
    previous_ = gLiveRecorder;
    gLiveRecorder = this;
    installCrashHandlers();
}

ReplayRecorder::~ReplayRecorder() {
    // Destroyed while an exception unwinds the session: the replay is what the bug report needs.
    if (std::uncaught_exceptions() > uncaughtAtStart_) saveCrashReplay();
    if (gLiveRecorder == this) gLiveRecorder = previous_;
}

ReplayRecorder* ReplayRecorder::of(engine::Runtime& runtime) {
    return runtime.service<ReplayRecorder>();
}

// Needs the frame time and screen size in start_ to be set already: they become the baseline for
// inputStep(), and a first frame that still matches them adds no event for either.
void ReplayRecorder::takeStart() {
    start_.store.clear();
    stopped_.clear();
    if (const auto* store = rt_.service<engine::Store>()) {
        std::size_t bytes = 0;
        for (const std::string& key : store->keys()) {
            if (auto i = store->findInt(key)) start_.store[key] = *i;
            if (auto f = store->findFloat(key)) start_.store[key] = *f;
            if (auto s = store->findString(key)) start_.store[key] = *s, bytes += s->size();
            // A rough size: the key's length plus 8, with a string's length on top. Key "coins"
            // holding an integer counts 13, key "name" holding ten characters counts 22.
            bytes += key.size() + 8;
        }
        if (bytes > kMaxStoreBytes) {
            start_.store.clear();
            stopped_ = "the start store is too large to record (" + std::to_string(bytes) +
                       " bytes, at most " + std::to_string(kMaxStoreBytes) + ")";
            rt_.log().error("replay: " + stopped_ + "; this session is not recorded");
        }
    }
    lastDt_ = start_.dt;
    lastWidth_ = start_.width, lastHeight_ = start_.height;
    lastPointer_ = rt_.input().pointerPosition();
}

// The screen is read before takeStart(), which makes it the new baseline. Frame time and remote
// configuration stay as the constructor took them.
void ReplayRecorder::restart() {
    events_.clear();
    if (const auto* screen = rt_.service<engine::Screen>())
        start_.width = screen->width(), start_.height = screen->height();
    takeStart();
}

// Between frames the count is that of the last frame played, so after frame 120 an event belongs
// to 121.
std::int64_t ReplayRecorder::nextFrame() const {
    return rt_.time().frameCount() + 1;
}

void ReplayRecorder::push(ReplayEvent e) {
    if (!stopped_.empty()) return;
    if (events_.size() >= kMaxEvents) {
        // Once this is set, later calls return at the first check, so the error is logged only
        // once.
        stopped_ = "the recording is full (" + std::to_string(kMaxEvents) + " events) since frame " +
                   std::to_string(e.frame);
        rt_.log().error("replay: " + stopped_ + "; no replay of this session can be saved");
        return;
    }
    events_.push_back(std::move(e));
}

// Within a frame the order is frame time, screen, pointer, text. The first two hold until their
// next event, so only changes are stored.
void ReplayRecorder::inputStep() {
    using K = ReplayEvent::Kind;
    const std::int64_t frame = rt_.time().frameCount();
    if (const float dt = rt_.time().unscaledDeltaTime(); !sameFloatBits(dt, lastDt_)) {
        push({frame, K::Dt, 0, dt, 0, {}});
        lastDt_ = dt;
    }
    if (const auto* screen = rt_.service<engine::Screen>();
        screen && (screen->width() != lastWidth_ || screen->height() != lastHeight_)) {
        lastWidth_ = screen->width(), lastHeight_ = screen->height();
        push({frame, K::Screen, 0, static_cast<float>(lastWidth_), static_cast<float>(lastHeight_), {}});
    }
    const engine::Input& in = rt_.input();
    const std::uint8_t flags = (in.pointerDown() ? ReplayEvent::kDown : 0) |
                               (in.pointerUp() ? ReplayEvent::kUp : 0) |
                               (in.pointerHeld() ? ReplayEvent::kHeld : 0);
    const engine::Vec2 p = in.pointerPosition();
    // A press or release is stored even without movement. A held pointer that stays still adds
    // nothing, so a one-second still press at 60 frames a second costs two events, not sixty.
    if ((flags & (ReplayEvent::kDown | ReplayEvent::kUp)) || !sameFloatBits(p.x, lastPointer_.x) ||
        !sameFloatBits(p.y, lastPointer_.y)) {
        push({frame, K::Pointer, flags, p.x, p.y, {}});
        lastPointer_ = p;
    }
    if (!in.typedText().empty()) push({frame, K::Text, 0, 0, 0, in.typedText()});
}

void ReplayRecorder::appPause(bool paused) {
    // A pause the game itself causes during a frame happens again in the replay on its own.
    if (rt_.inFrame()) return;
    push({nextFrame(), ReplayEvent::Kind::Pause, static_cast<std::uint8_t>(paused ? 1 : 0), 0, 0, {}});
}

void ReplayRecorder::recordCommand(const std::vector<std::string>& words) {
    push({nextFrame(), ReplayEvent::Kind::Command, 0, 0, 0, joinCommandWords(words)});
}

void ReplayRecorder::recordKey(const std::string& name) {
    push({nextFrame(), ReplayEvent::Kind::Key, 0, 0, 0, name});
}

std::optional<Replay> ReplayRecorder::replay(std::string& error) const {
    if (!stopped_.empty()) {
        error = "no replay: " + stopped_;
        return std::nullopt;
    }
    Replay r;
    r.start = start_;
    r.start.contentHash = contentHash(contentFolder_);
    r.frames = rt_.time().frameCount();
    r.seconds = rt_.time().time();
    r.events = events_;
    return r;
}

std::string ReplayRecorder::save(const std::string& path) const {
    std::string error;
    std::optional<Replay> r = replay(error);
    return r ? writeReplayFile(*r, path) : error;
}

std::string ReplayRecorder::saveCrashReplay() const {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The stamp takes 15 characters; the process id keeps apart processes that crash in the same
    // second.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string path = (std::filesystem::path(crashFolder_) /
                              ("crash-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".replay"))
                                 .string();
    if (std::string failed = save(path); !failed.empty()) {
        std::fprintf(stderr, "jellypress: the replay of this session could not be written: %s\n",
                     failed.c_str());
        return "";
    }
    std::fprintf(stderr, "jellypress: the replay of this session is in %s\n", path.c_str());
    return path;
}

}  // namespace game
