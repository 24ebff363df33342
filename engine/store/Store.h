#pragma once
// The saved-data store: 32-bit integers, 32-bit floats and strings under text keys, kept in one
// SQLite file. Writes are staged in memory; save() commits every staged change in one transaction,
// so the file always holds the last complete save and a process that ends before save() leaves
// the previous save untouched.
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
    // ~/.local/share/jellypress/<variant>. The variant must be a plain folder name
    // (letters, digits, '.', '_', '-', not "." or ".."); anything else throws std::invalid_argument.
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

    // Commits the staged changes in one transaction. Returns false (and logs, keeping the changes
    // staged for the next save) when the file cannot be written.
    bool save();
    bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
    // Successful saves since the store was opened.
    int saveCount() const { return saveCount_; }

    // Empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable file was moved on open; empty when none was.
    const std::filesystem::path& setAsidePath() const { return setAside_; }

    using Value = std::variant<std::int32_t, float, std::string>;

  private:
    void open();
    void setAside(const std::string& why);
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;

    std::filesystem::path path_;
    std::filesystem::path setAside_;
    Log* log_ = nullptr;
    std::unique_ptr<StoreFile> file_;
    bool fileFailed_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
    int saveCount_ = 0;
};

}  // namespace engine
