#include "engine/store/StoreWriter.h"

#include <map>

#include "engine/store/StoreFile.h"

namespace engine {

namespace {

StoreWriter::Outcome commit(StoreFile& file, StoreWriter::Snapshot snapshot) {
    std::vector<StoreFile::Change> changes;
    changes.reserve(snapshot.changes.size());
    for (const auto& [key, value] : snapshot.changes) changes.emplace_back(&key, value ? &*value : nullptr);
    StoreWriter::Outcome outcome;
    outcome.ok = file.commit(snapshot.clearFirst, changes, outcome.error);
    if (!outcome.ok) outcome.snapshot = std::move(snapshot);
    return outcome;
}

// A later snapshot folded into one still waiting: a later value of a key replaces the earlier one,
// and a later clear makes everything before it moot.
[[maybe_unused]] void fold(StoreWriter::Snapshot& into, StoreWriter::Snapshot later) {
    if (later.clearFirst) {
        into = std::move(later);
        return;
    }
    std::map<std::string, std::size_t, std::less<>> at;
    for (std::size_t i = 0; i < into.changes.size(); ++i) at.emplace(into.changes[i].first, i);
    for (auto& change : later.changes) {
        auto it = at.find(change.first);
        if (it == at.end())
            into.changes.push_back(std::move(change));
        else
            into.changes[it->second].second = std::move(change.second);
    }
}

}  // namespace

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A browser page without threads commits each save as it comes (its store lives in memory until
// the page copies it to persistent storage, so this costs no disk wait either).
StoreWriter::StoreWriter(std::unique_ptr<StoreFile> file) : file_(std::move(file)) {}
StoreWriter::~StoreWriter() = default;
void StoreWriter::submit(Snapshot snapshot) {
    record(commit(*file_, std::move(snapshot)));
}
#else
StoreWriter::StoreWriter(std::unique_ptr<StoreFile> file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

StoreWriter::~StoreWriter() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pending_ && !busy_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
        if (!pending_) return;
        Snapshot snapshot = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        Outcome outcome = commit(*file_, std::move(snapshot));
        lock.lock();
        record(std::move(outcome));
        busy_ = false;
        changed_.notify_all();
    }
}

#endif

void StoreWriter::record(Outcome outcome) {
    if (!outcome_ || outcome_->ok) {
        outcome_ = std::move(outcome);
    } else if (!outcome.ok) {
        // Both failed: every key of both must be staged again.
        outcome_->snapshot.clearFirst = outcome_->snapshot.clearFirst || outcome.snapshot.clearFirst;
        for (auto& change : outcome.snapshot.changes) outcome_->snapshot.changes.push_back(std::move(change));
    }  // a success after an untaken failure leaves the failure to be reported
}

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
void StoreWriter::submit(Snapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        if (pending_)
            fold(*pending_, std::move(snapshot));
        else
            pending_ = std::move(snapshot);
    }
    changed_.notify_all();
}
#endif

std::optional<StoreWriter::Outcome> StoreWriter::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_ && !busy_; });
    return take();
}

std::optional<StoreWriter::Outcome> StoreWriter::poll() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    return take();
}

std::optional<StoreWriter::Outcome> StoreWriter::take() {
    std::optional<Outcome> out = std::move(outcome_);
    outcome_.reset();
    return out;
}

}  // namespace engine
