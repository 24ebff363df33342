#pragma once
// The saved-data store: 32-bit integers, 32-bit floats and strings under text keys, kept in one
// SQLite file. Writes are staged in memory; save() takes a snapshot of every staged change and a
// writer thread commits it in one transaction, so the file always holds the last complete save and
// a process that ends before a save is committed leaves the previous save untouched. Reads always
// come from memory, so they see every value set, saved or not, at once.
//
// A save costs the frame only its snapshot: the commit (and its fsync) runs in the background, and
// a save made while one is being written never waits for it (see StoreWriter). flush() waits until
// the last save is durable; the destructor and going to the background flush too.
//
// A file that cannot be read as a store (not a database, another schema, damaged pages) is
// reported on the error log, moved aside as "<name>.corrupt-<n>" (with any journal beside it) and
// the store starts empty, as on a first run. Nothing is overwritten, so nothing is lost silently.
//
// Each key holds one value of one type. A get of a key that holds another type returns the
// caller's default, as a device store does; setting a key with another type replaces the value.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/store/StoreValue.h"
#include "engine/store/StoreWriter.h"

namespace engine {

class StoreFile;

class Store : public Service {
  public:
    // An in-memory store (no file): for tests of other modules and throwaway runs. It never fails,
    // so it needs no log.
    Store();
    // A store in the SQLite file at path; its folder is created when missing. An empty path is
    // the in-memory store.
    Store(std::filesystem::path path, Log& log);
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // $XDG_DATA_HOME/jellypress/<variant> (an absolute XDG_DATA_HOME only), else
    // $HOME/.local/share/jellypress/<variant> (an absolute HOME only), else the same under the home
    // folder the user database names. With none of them it throws std::invalid_argument rather
    // than write a store relative to the current folder. The variant must be a plain folder name
    // (letters, digits, '.', '_', '-', not "." or ".."); anything else throws too.
    static std::filesystem::path defaultFolder(std::string_view variant);
    // defaultFolder(variant) / "store.sqlite".
    static std::filesystem::path defaultPath(std::string_view variant);

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The value when the key holds one of that type, else nothing.
    std::optional<std::int32_t> findInt(std::string_view key) const;
    std::optional<float> findFloat(std::string_view key) const;
    std::optional<std::string> findString(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    std::vector<std::string> keys() const;

    // Hands the staged changes to the writer, which commits them in one transaction. Returns false
    // (and logs) when the store has no writable file, or when an earlier save is known to have
    // failed; a failed commit's changes are staged again and go with this save.
    bool save();
    // Waits until the last save is committed. False (and logged, the changes staged again) when it
    // failed or when the store cannot save at all.
    bool flush();
    bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
    // Saves handed over since the store was opened (a commit that fails later shows in flush()).
    int saveCount() const { return saveCount_; }

    // A commit that failed in the background is logged on the frame after it ended.
    void render() override;
    // Going to the background may be the last moment the process gets: the save must be on disk.
    void appPause(bool paused) override;

    // Empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable file was moved on open; empty when none was.
    const std::filesystem::path& setAsidePath() const { return setAside_; }

    using Value = StoreValue;

  private:
    void open();
    void startWriter(std::unique_ptr<StoreFile> file);
    void setAside(const std::string& why);
    // Logs a failed commit and stages its changes again; true when there was no failure.
    bool settle(std::optional<StoreWriter::Outcome> outcome);
    StoreWriter::Snapshot takeSnapshot();
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    std::filesystem::path path_;
    std::filesystem::path setAside_;
    Log* log_ = nullptr;
    std::unique_ptr<StoreWriter> writer_;
    bool fileFailed_ = false;
    bool lastSaveFailed_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
    int saveCount_ = 0;
};

}  // namespace engine
