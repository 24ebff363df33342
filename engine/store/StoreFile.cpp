#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

// Marks a file as ours, so another program's database is never taken for a store.
constexpr int kApplicationId = 0x4A505354;  // "JPST"
constexpr int kSchemaVersion = 1;

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

std::string reason(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// Failures that say nothing about the file's contents.
bool outOfReach(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string error() const { return reason(db_); }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a one-value query such as a pragma; false when it fails or yields no row.
bool queryInt(sqlite3* db, const char* sql, std::int64_t& out, std::string& error) {
    Statement s(db, sql);
    if (!s.ok()) {
        error = reason(db);
        return false;
    }
    if (s.step() != SQLITE_ROW) {
        error = s.error();
        return false;
    }
    out = sqlite3_column_int64(s.get(), 0);
    return true;
}

bool readRow(sqlite3_stmt* row, StoreFile::Values& out, std::string& error) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key = keyText ? keyText : "";
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            out.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
            return true;
        }
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        const double v = sqlite3_column_double(row, 2);
        if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()) {
            out.insert_or_assign(std::move(key), static_cast<float>(v));
            return true;
        }
    } else if (kind == kString && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        out.insert_or_assign(std::move(key),
                             std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        return true;
    }
    error = "the value of key \"" + key + "\" is not of its recorded kind " + std::to_string(kind);
    return false;
}

void bindValue(sqlite3_stmt* s, const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, kString);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

}  // namespace

// Write-ahead logging with full syncs: each commit is one append to the log and one fsync, durable
// when it returns and atomic across a killed process or a power cut, at a fraction of the rollback
// journal's latency (which syncs the journal, the file and the folder). NORMAL would save the
// fsync but can lose the last saves on a power cut.
const StoreFile::Durability StoreFile::kDefaultDurability{"WAL", "FULL"};

StoreFile::~StoreFile() {
    sqlite3_close(db_);
}

std::unique_ptr<StoreFile> StoreFile::open(const std::filesystem::path& path, Values& out, std::string& error,
                                           bool& notAStore, Durability durability) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<StoreFile> file(new StoreFile(db));  // closes db on every path, even a failed open
    notAStore = false;
    if (rc != SQLITE_OK) {
        error = db ? reason(db) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // The journal mode is set only once the file has proved to be a store: a file that is not
    // one is set aside exactly as it was found. A read-only file is only read.
    if (file->prepareSchema(error) && file->load(out, error) &&
        (file->readOnly() || file->setDurability(durability, error)))
        return file;
    notAStore = !outOfReach(sqlite3_extended_errcode(db));
    out.clear();
    return nullptr;
}

bool StoreFile::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : reason(db_);
    sqlite3_free(message);
    return false;
}

bool StoreFile::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool StoreFile::setDurability(const Durability& durability, std::string& error) {
    const std::string pragmas = std::string("PRAGMA journal_mode = ") + durability.journalMode +
                                "; PRAGMA synchronous = " + durability.synchronous;
    return exec(pragmas.c_str(), error);
}

bool StoreFile::prepareSchema(std::string& error) {
    std::int64_t appId = 0, version = 0, objects = 0;
    if (!queryInt(db_, "PRAGMA application_id", appId, error) ||
        !queryInt(db_, "PRAGMA user_version", version, error) ||
        !queryInt(db_, "SELECT count(*) FROM sqlite_master", objects, error))
        return false;
    if (appId == 0 && version == 0 && objects == 0) {
        // A new or empty file: make it a store.
        static const std::string create = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                                          "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                          "; CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                                          "NOT NULL, value) WITHOUT ROWID";
        if (!exec("BEGIN IMMEDIATE", error)) return false;
        if (!exec(create.c_str(), error) || !exec("COMMIT", error)) {
            std::string ignored;
            exec("ROLLBACK", ignored);
            return false;
        }
    } else if (appId != kApplicationId || version != kSchemaVersion) {
        error = "not a jellypress store (application id " + std::to_string(appId) + ", schema version " +
                std::to_string(version) + ")";
        return false;
    }
    std::int64_t unused = 0;
    return queryInt(db_, "SELECT count(*) FROM store", unused, error);
}

bool StoreFile::load(Values& out, std::string& error) {
    // The full check, not the quick one: only it compares indexes with their rows, and a store is
    // small enough for it to take a few milliseconds.
    Statement integrity(db_, "PRAGMA integrity_check(1)");
    if (!integrity.ok() || integrity.step() != SQLITE_ROW) {
        error = integrity.error();
        return false;
    }
    const std::string check = reinterpret_cast<const char*>(sqlite3_column_text(integrity.get(), 0));
    if (check != "ok") {
        error = "damaged: " + check;
        return false;
    }
    Statement rows(db_, "SELECT key, kind, value FROM store");
    if (!rows.ok()) {
        error = reason(db_);
        return false;
    }
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW)
        if (!readRow(rows.get(), out, error)) return false;
    if (rc != SQLITE_DONE) {
        error = rows.error();
        return false;
    }
    return true;
}

bool StoreFile::commit(bool clearFirst, const std::vector<Change>& changes, std::string& error) {
    if (!exec("BEGIN IMMEDIATE", error)) return false;
    Statement put(db_, "INSERT OR REPLACE INTO store (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM store WHERE key = ?1");
    bool ok = put.ok() && remove.ok() && (!clearFirst || exec("DELETE FROM store", error));
    if (!put.ok() || !remove.ok()) error = reason(db_);
    for (std::size_t i = 0; ok && i < changes.size(); ++i) {
        const auto& [key, value] = changes[i];
        Statement& s = value ? put : remove;
        sqlite3_bind_text(s.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value) bindValue(s.get(), *value);
        ok = s.step() == SQLITE_DONE;
        if (!ok) error = s.error();
        s.reset();
    }
    if (ok && exec("COMMIT", error)) return true;
    std::string ignored;
    exec("ROLLBACK", ignored);
    return false;
}

}  // namespace engine
