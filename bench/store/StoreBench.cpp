// What a save costs. A save changes 200 keys (ints, floats and strings), as the game's end of a
// level does at most.
//
// BM_FrameThreadTimeOfASave: the time save() holds the calling (frame) thread on a store file on
// disk, the previous save having finished, as it has when saves are a level apart. The commit
// itself runs on the store's writer thread.
// BM_FrameThreadTimeOfBackToBackSaves: the same with a save every iteration and no pause, so each
// finds the previous one still being written (it is queued, never waited for).
// BM_SaveLatencyToDurable/<journal>/<synchronous>: one commit of the same changes straight through
// the file layer, until SQLite returns, for each journal mode and synchronous level side by side.
// BM_SaveOf200ChangedKeysInMemory: the staging overhead alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "engine/store/StoreFile.h"

namespace {

constexpr int kKeys = 200;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Holder" + std::to_string(i));
    return keys;
}

engine::StoreValue valueOf(int i, int round) {
    switch (i % 3) {
        case 0:
            return round + i;
        case 1:
            return static_cast<float>(round) * 0.5f + static_cast<float>(i);
        default:
            return "AAAAAEAAAIA/" + std::to_string(round);
    }
}

void change(engine::Store& store, const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    store.setInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.setFloat(key, v);
                else
                    store.setString(key, v);
            },
            valueOf(i, round));
    }
}

// A temporary folder on the same disk a player's save lives on, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "jp-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    fs::path file() const { return path_ / "store.sqlite"; }

  private:
    fs::path path_;
};

// Times save() alone; with settle, waits for each save to be durable outside the timing.
void timeSaves(benchmark::State& state, bool settle) {
    BenchFolder folder;
    if (!folder.ok()) return state.SkipWithError("no temporary folder");
    engine::Log log;
    engine::Store store(folder.file(), log);
    const auto keys = keyNames();
    int round = 0;
    for (auto _ : state) {
        change(store, keys, ++round);
        const auto start = Clock::now();
        const bool ok = store.save();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!ok || (settle && !store.flush())) return state.SkipWithError("save failed");
    }
    if (!store.flush()) state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_FrameThreadTimeOfASave(benchmark::State& state) {
    timeSaves(state, true);
}
BENCHMARK(BM_FrameThreadTimeOfASave)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameThreadTimeOfBackToBackSaves(benchmark::State& state) {
    timeSaves(state, false);
}
BENCHMARK(BM_FrameThreadTimeOfBackToBackSaves)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr engine::StoreFile::Durability kModes[] = {
    {"DELETE", "FULL"}, {"DELETE", "NORMAL"}, {"WAL", "FULL"}, {"WAL", "NORMAL"}};

void BM_SaveLatencyToDurable(benchmark::State& state) {
    const engine::StoreFile::Durability mode = kModes[state.range(0)];
    state.SetLabel(std::string(mode.journalMode) + "/" + mode.synchronous);
    BenchFolder folder;
    if (!folder.ok()) return state.SkipWithError("no temporary folder");
    engine::StoreFile::Values values;
    std::string error;
    bool notAStore = false;
    auto file = engine::StoreFile::open(folder.file(), values, error, notAStore, mode);
    if (!file) return state.SkipWithError(error.c_str());
    const auto keys = keyNames();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        std::vector<engine::StoreValue> staged;
        for (int i = 0; i < kKeys; ++i) staged.push_back(valueOf(i, round));
        std::vector<engine::StoreFile::Change> changes;
        for (int i = 0; i < kKeys; ++i)
            changes.emplace_back(&keys[static_cast<std::size_t>(i)], &staged[static_cast<std::size_t>(i)]);
        state.ResumeTiming();
        if (!file->commit(false, changes, error)) return state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_SaveLatencyToDurable)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SaveOf200ChangedKeysInMemory(benchmark::State& state) {
    engine::Store store;
    const auto keys = keyNames();
    int round = 0;
    for (auto _ : state) {
        change(store, keys, ++round);
        if (!store.save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SaveOf200ChangedKeysInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
