#pragma once
// Commits store snapshots on a thread of its own, so a save never waits for the disk on the
// frame's thread. One snapshot is in flight at a time: a new one waits only while the previous is
// still being written. Each commit is one SQLite transaction, so the file always holds the last
// complete snapshot, whatever moment the process is killed at.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/StoreValue.h"

namespace engine {

class StoreFile;

class StoreWriter {
  public:
    // The staged changes of one save, copied out of the store: a value, or none for a deleted key.
    struct Snapshot {
        bool clearFirst = false;
        std::vector<std::pair<std::string, std::optional<StoreValue>>> changes;
    };
    // What became of a finished snapshot; the snapshot comes back with a failure so that its
    // changes can be staged again.
    struct Outcome {
        bool ok = true;
        std::string error;
        Snapshot snapshot;
    };

    explicit StoreWriter(std::unique_ptr<StoreFile> file);
    // Finishes the snapshot in flight, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands a snapshot to the thread, after waiting for the one in flight to finish. Take the
    // previous outcome with wait() first: submit() drops it.
    void submit(Snapshot snapshot);
    // Waits until nothing is in flight; the outcome of the last snapshot when not taken yet.
    std::optional<Outcome> wait();
    // The outcome of a finished snapshot, without waiting; nothing while one is in flight.
    std::optional<Outcome> poll();

  private:
    void run();
    std::optional<Outcome> takeLocked();

    std::unique_ptr<StoreFile> file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Snapshot> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<Outcome> outcome_;
    std::thread thread_;
};

}  // namespace engine
