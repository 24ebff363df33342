#pragma once
// Commits store snapshots on a thread of its own, so a save never waits for the disk on the
// frame's thread. One snapshot is written at a time; one that comes meanwhile waits its turn, and
// further ones fold into it, so a burst of saves costs one more commit, not a wait. Each commit is
// one SQLite transaction, so the file always holds the last complete snapshot, whatever moment the
// process is killed at.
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

    // Hands a snapshot to the thread without waiting.
    void submit(Snapshot snapshot);
    // Waits until every snapshot is written; what became of them since the last look (a failure
    // comes first, with the changes of every failed snapshot), nothing when already looked at.
    std::optional<Outcome> wait();
    // The same without waiting: what is known now.
    std::optional<Outcome> poll();

  private:
    void run();
    void record(Outcome outcome);
    std::optional<Outcome> take();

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
