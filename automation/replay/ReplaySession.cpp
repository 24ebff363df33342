/*
 * Rebuilds the session a replay was recorded in and clears it away afterwards. open() makes an
 * empty object and prepare() fills it in a fixed order: read the file, make a temporary folder,
 * write the recorded configuration there, build the session, fill its store, load the content and
 * compare its hash. The session's options point into the folder, so the folder comes first and is
 * removed last. A failure at any step gives null, and the destructor cleans up what had been made
 * by then.
 */
#include "automation/replay/ReplaySession.h"

#include <filesystem>
#include <fstream>

#include "engine/content/ContentLibrary.h"
#include "engine/services/RemoteConfig.h"
#include "engine/store/Store.h"
#include "game/session/ReplayFingerprint.h"
#include "game/session/ReplayRecorder.h"
#include "game/session/SessionPaths.h"

namespace automation {

namespace fs = std::filesystem;

namespace {

// Only the content folder and the headless flag come from the caller; what shapes the game, such
// as the seed, frame time and screen size, comes from the recording.
game::SessionOptions replaySessionOptions(const game::ReplayStart& s, const ReplayOpenOptions& o,
                                          const std::string& folder) {
    game::SessionOptions out;
    out.variant = s.variant;
    out.contentDir = o.contentDir;
    out.storeMode = game::StoreMode::Temporary;
    out.seed = s.seed;
    out.dt = s.dt;
    out.width = s.width, out.height = s.height;
    out.scene = s.scene;
    out.developer = s.developer;
    out.analytics = s.analytics;
    out.headless = o.headless;
    // With no recorded file this path names nothing, so the defaults apply as they did.
    out.remoteConfigPath = (fs::path(folder) / engine::RemoteConfig::kFileName).string();
    return out;
}

}  // namespace

ReplaySession::~ReplaySession() {
    // The session goes first because its options name a file in the folder. Left to the member
    // order, it would be destroyed after this body, with the folder already gone.
    session_.reset();
    std::error_code ec;
    // The folder name is empty when preparing failed before one was made. The error code overload
    // keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::unique_ptr<ReplaySession> ReplaySession::open(const ReplayOpenOptions& options, std::string& error,
                                                   std::string& warning) {
    // The constructor is private, out of reach of make_unique, hence the plain new.
    std::unique_ptr<ReplaySession> r(new ReplaySession());
    if (!r->prepare(options, error, warning)) return nullptr;
    return r;
}

bool ReplaySession::prepare(const ReplayOpenOptions& options, std::string& error, std::string& warning) {
    std::optional<game::Replay> read = game::readReplayFile(options.path, error);
    if (!read) return false;
    replay_ = std::move(*read);
    folder_ = game::makeTemporaryFolder();
    // The comma sets the error and then yields false as the return value.
    if (folder_.empty()) return error = "could not create a temporary folder for the replay", false;
    if (replay_.start.remoteConfig) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the session is built. Binary mode keeps the recorded bytes as they were.
        std::ofstream(fs::path(folder_) / engine::RemoteConfig::kFileName, std::ios::binary)
            << *replay_.start.remoteConfig;
    }
    session_ = std::make_unique<game::GameSession>(replaySessionOptions(replay_.start, options, folder_));
    seedStore();
    if (!session_->loadContent(error)) return false;
    // The hash covers the folder of the recorded variant, found through the session so that an
    // empty contentDir option is resolved first.
    const std::string here = game::contentHash(
        engine::ContentLibrary::variantDir(session_->contentDir(), replay_.start.variant).string());
    if (here != replay_.start.contentHash) {
        std::string what = "the replay '" + options.path +
                           "' was recorded with other content (content hash " + replay_.start.contentHash +
                           ", this content " + here + ")";
        if (!options.force) return error = what + "; --force plays it anyway", false;
        warning = what + "; played anyway (--force), so it may end differently";
    }
    return true;
}

// Runs before the content is loaded, so whatever reads the store during loading finds the recorded
// values.
void ReplaySession::seedStore() {
    engine::Runtime& rt = session_->runtime();
    if (auto* store = rt.service<engine::Store>()) {
        // Emptied first, so that the store ends up with the recorded keys and no others.
        store->deleteAll();
        for (const auto& [key, value] : replay_.start.store) {
            // A value holds one type at a time, so at most one of these three tests matches and
            // the key keeps its recorded type.
            if (auto* i = std::get_if<std::int32_t>(&value)) store->setInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) store->setFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) store->setString(key, *s);
        }
    }
    // The replayed session records too (so it can be saved again), starting from this store.
    if (auto* recorder = game::ReplayRecorder::of(rt)) recorder->restart();
}

}  // namespace automation
