/*
 * Keeps every value in memory and uses the file only for loading at open and for background
 * commits. Setters and deletions change values_ and mark keys in dirty_; save() turns the marks
 * into a snapshot for the writer, and settle() marks them again if the commit fails. A missing
 * writer_ means an in-memory store when fileFailed_ is false, and a store that cannot save when it
 * is true.
 */
#include "engine/store/Store.h"

#include <fmt/format.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/store/StoreFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// With no '/' allowed and "." and ".." refused, the variant stays a single folder below the data
// folder.
bool plainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool absolute(const char* path) {
    return path && *path && fs::path(path).is_absolute();
}

// The home folder of the user running us, from the user database: a session started without a
// HOME (a service, a bare env -i) still saves where that user's sessions do.
fs::path userHome() {
    // getpwuid_r puts the strings that entry points to into this buffer, so pw_dir must be copied
    // into a path before the function returns.
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return absolute(found->pw_dir) ? fs::path(found->pw_dir) : fs::path();
}

fs::path dataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) return xdg;
    fs::path home;
    if (const char* env = std::getenv("HOME"); absolute(env))
        home = env;
    else
        home = userHome();
    if (home.empty())
        throw std::invalid_argument(
            "no data folder for the store: neither XDG_DATA_HOME nor HOME is an absolute path and the user "
            "has no home folder; pass --store PATH");
    return home / ".local" / "share";
}

// The files SQLite may keep beside a database.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Takes the lowest free number, so earlier set-aside files are kept: with ".corrupt-1" present the
// next is ".corrupt-2".
fs::path freeAsideName(const fs::path& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = path;
        candidate += ".corrupt-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

Store::Store() = default;

Store::Store(fs::path path, Log& log) : path_(std::move(path)), log_(&log) {
    if (!path_.empty()) open();
}

Store::~Store() {
    // Waits only for what save() already handed over; changes staged since then are not written.
    flush();
}

fs::path Store::defaultFolder(std::string_view variant) {
    if (!plainFolderName(variant))
        throw std::invalid_argument(fmt::format("game variant \"{}\" is not a plain folder name", variant));
    return dataHome() / "jellypress" / std::string(variant);
}

fs::path Store::defaultPath(std::string_view variant) {
    return defaultFolder(variant) / "store.sqlite";
}

void Store::open() {
    std::error_code ec;
    // The error is ignored here because a missing folder makes the open below fail, and that
    // failure is reported.
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    std::string error;
    bool notAStore = false;
    if (auto file = StoreFile::open(path_, values_, error, notAStore)) return startWriter(std::move(file));
    if (notAStore && fs::is_regular_file(path_, ec)) return setAside(error);
    // Locked, unreachable or not a file: leave it exactly as it is.
    fileFailed_ = true;
    log_->error(fmt::format("store {} cannot be opened ({}); this run starts empty and does not save",
                            path_.string(), error));
}

void Store::startWriter(std::unique_ptr<StoreFile> file) {
    // The loaded values stay readable, but without a writer_ and with fileFailed_ set each save()
    // returns false.
    if (file->readOnly()) {
        // The last save is there to read, but a run that cannot save must not look as if it did.
        fileFailed_ = true;
        log_->error(
            fmt::format("store {} is read-only; this run keeps its progress in memory and does not save",
                        path_.string()));
        return;
    }
    writer_ = std::make_unique<StoreWriter>(std::move(file));
}

void Store::setAside(const std::string& why) {
    std::error_code ec;
    const fs::path aside = freeAsideName(path_);
    fs::rename(path_, aside, ec);
    if (ec) {
        fileFailed_ = true;
        log_->error(
            fmt::format("store {} cannot be read ({}) and cannot be moved aside ({}); it is left as it is "
                        "and this run starts empty and does not save",
                        path_.string(), why, ec.message()));
        return;
    }
    // A journal left under the old name could be taken by SQLite for the new database's own.
    // Renaming it with the same suffix also keeps it paired with the file it belongs to.
    for (const char* suffix : kCompanions) {
        fs::path from = path_, to = aside;
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    setAside_ = aside;
    log_->error(fmt::format("store {} cannot be read ({}); kept aside as {}; starting a new store",
                            path_.string(), why, aside.string()));
    std::string error;
    bool notAStore = false;
    // The path is free now, so this creates a fresh file. A second failure ends in running without
    // saving, not in another move.
    if (auto file = StoreFile::open(path_, values_, error, notAStore)) return startWriter(std::move(file));
    fileFailed_ = true;
    log_->error(
        fmt::format("store {} cannot be created ({}); running without saving", path_.string(), error));
}

const Store::Value* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<std::int32_t> Store::findInt(std::string_view key) const {
    const Value* v = find(key);
    // The match is on the exact type: an integer 3 is not found by findFloat.
    if (const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr) return *i;
    return std::nullopt;
}

std::optional<float> Store::findFloat(std::string_view key) const {
    const Value* v = find(key);
    if (const auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return std::nullopt;
}

std::optional<std::string> Store::findString(std::string_view key) const {
    const Value* v = find(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::nullopt;
}

std::int32_t Store::getInt(std::string_view key, std::int32_t fallback) const {
    return findInt(key).value_or(fallback);
}

float Store::getFloat(std::string_view key, float fallback) const {
    return findFloat(key).value_or(fallback);
}

std::string Store::getString(std::string_view key, std::string_view fallback) const {
    if (auto s = findString(key)) return *std::move(s);
    return std::string(fallback);
}

void Store::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end())
        it = values_.emplace(std::string(key), std::move(value)).first;
    else
        it->second = std::move(value);
    // Only the key is marked, so setting it ten times before a save still stages one change, with
    // the last value.
    dirty_.insert(it->first);
}

void Store::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Store::setFloat(std::string_view key, float value) {
    set(key, value);
}
void Store::setString(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool Store::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The key is marked before the erase, which destroys the string it->first refers to. A marked
    // key missing from values_ stands for a deletion.
    dirty_.insert(it->first);
    values_.erase(it);
}

void Store::deleteAll() {
    values_.clear();
    // Clearing the whole table covers the earlier marks. Keys set after this are marked anew and
    // written after the clear.
    dirty_.clear();
    cleared_ = true;
}

std::vector<std::string> Store::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

StoreWriter::Snapshot Store::takeSnapshot() {
    StoreWriter::Snapshot snapshot;
    snapshot.clearFirst = cleared_;
    snapshot.changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const Value* v = find(key);
        // An empty optional tells the commit to delete the row. After setInt("a", 1) and deleting
        // an existing "b", the changes are "a" with 1 and "b" with nothing.
        snapshot.changes.emplace_back(key, v ? std::optional<Value>(*v) : std::nullopt);
    }
    // From here on, marks belong to the next save; settle() brings these back if the commit fails.
    dirty_.clear();
    cleared_ = false;
    return snapshot;
}

bool Store::settle(std::optional<StoreWriter::Outcome> outcome) {
    // No outcome means no news from the writer, so the answer is that of the last known result.
    if (!outcome) return !lastSaveFailed_;
    lastSaveFailed_ = !outcome->ok;
    if (outcome->ok) return true;
    // Memory holds the newest value of every key, so marking the keys again is enough.
    cleared_ = cleared_ || outcome->snapshot.clearFirst;
    for (auto& [key, value] : outcome->snapshot.changes) dirty_.insert(std::move(key));
    log_->error(
        fmt::format("store {} is not saved ({}); the changes stay staged", path_.string(), outcome->error));
    return false;
}

bool Store::save() {
    if (fileFailed_) {
        lastSaveFailed_ = true;
        log_->error(fmt::format("store {} is not saved: its file cannot be written", path_.string()));
        return false;
    }
    // An in-memory store has nothing to write, yet the save is counted and succeeds.
    if (!writer_) {
        ++saveCount_;
        return true;
    }
    // Settling comes before the snapshot, so keys from a commit that failed are marked again in
    // time to go with this save. The result returned therefore speaks of earlier saves, not of the
    // one submitted below.
    const bool previousOk = settle(writer_->poll());
    // With nothing staged no transaction is submitted, though saveCount_ still rises.
    if (hasUnsavedChanges()) writer_->submit(takeSnapshot());
    ++saveCount_;
    return previousOk;
}

bool Store::flush() {
    // Without a writer there is nothing to wait for: true for an in-memory store, false when the
    // file could not be used.
    if (!writer_) return !fileFailed_;
    return settle(writer_->wait());
}

void Store::render() {
    // The result can be dropped because settle() has already logged a failure and staged its
    // changes again.
    if (writer_) settle(writer_->poll());
}

void Store::appPause(bool paused) {
    if (paused) flush();
}

}  // namespace engine
