#pragma once
// The SQLite side of the store: one table of (key, kind, value) rows in a file marked with our
// application id and schema version. Every failure comes back as false with a readable reason;
// nothing here logs or throws.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StoreValue.h"

struct sqlite3;

namespace engine {

class StoreFile {
  public:
    // How a commit reaches the disk: an SQLite journal mode and synchronous level.
    struct Durability {
        const char* journalMode;
        const char* synchronous;
    };
    // What stores use; the bench in bench/store compares it with the other choices.
    static const Durability kDefaultDurability;

    using Values = std::map<std::string, StoreValue, std::less<>>;
    // A staged change: the new value, or null for a deleted key.
    using Change = std::pair<const std::string*, const StoreValue*>;

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Opens the store file, creating an empty store where the file is missing or empty, and reads
    // every value into out. Null (with the reason) on failure; notAStore then tells a file that is
    // not a readable store (garbage, another schema, damage) from one that is only out of reach now
    // (locked, no permission, an I/O error), which must be left alone.
    static std::unique_ptr<StoreFile> open(const std::filesystem::path& path, Values& out, std::string& error,
                                           bool& notAStore, Durability durability = kDefaultDurability);
    // A file we may read but not write (its permissions, a read-only mount).
    bool readOnly() const;

    // One transaction: deletes every row first when clearFirst, then applies the changes.
    bool commit(bool clearFirst, const std::vector<Change>& changes, std::string& error);

  private:
    explicit StoreFile(sqlite3* db) : db_(db) {}
    bool prepareSchema(std::string& error);
    bool setDurability(const Durability& durability, std::string& error);
    bool load(Values& out, std::string& error);
    bool exec(const char* sql, std::string& error);

    sqlite3* db_;
};

}  // namespace engine
