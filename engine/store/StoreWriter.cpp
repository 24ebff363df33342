#include "engine/store/StoreWriter.h"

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

}  // namespace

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
        outcome_ = std::move(outcome);
        busy_ = false;
        changed_.notify_all();
    }
}

std::optional<StoreWriter::Outcome> StoreWriter::takeLocked() {
    std::optional<Outcome> out = std::move(outcome_);
    outcome_.reset();
    return out;
}

void StoreWriter::submit(Snapshot snapshot) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pending_ && !busy_; });
        outcome_.reset();
        pending_ = std::move(snapshot);
    }
    changed_.notify_all();
}

std::optional<StoreWriter::Outcome> StoreWriter::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_ && !busy_; });
    return takeLocked();
}

std::optional<StoreWriter::Outcome> StoreWriter::poll() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || pending_ || busy_) return std::nullopt;
    return takeLocked();
}

}  // namespace engine
