// The cost of one save: 200 changed keys (ints, floats and strings) committed in one transaction
// to a store file on disk, with full syncs. Also the same on an in-memory store, which shows the
// staging overhead alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace {

constexpr int kKeys = 200;

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Holder" + std::to_string(i));
    return keys;
}

void change(engine::Store& store, const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        switch (i % 3) {
            case 0:
                store.setInt(key, round + i);
                break;
            case 1:
                store.setFloat(key, static_cast<float>(round) * 0.5f + static_cast<float>(i));
                break;
            default:
                store.setString(key, "AAAAAEAAAIA/" + std::to_string(round));
        }
    }
}

void runSaves(benchmark::State& state, engine::Store& store) {
    const auto keys = keyNames();
    int round = 0;
    for (auto _ : state) {
        change(store, keys, ++round);
        if (!store.save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_SaveOf200ChangedKeys(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "jp-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        engine::Log log;
        engine::Store store(std::filesystem::path(pattern) / "store.sqlite", log);
        runSaves(state, store);
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveOf200ChangedKeys)->Unit(benchmark::kMillisecond);

void BM_SaveOf200ChangedKeysInMemory(benchmark::State& state) {
    engine::Store store;
    runSaves(state, store);
}
BENCHMARK(BM_SaveOf200ChangedKeysInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
