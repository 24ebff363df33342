/*
 * Loads a JSON object once, in the constructor, and answers typed reads from memory afterwards. A
 * load step that fails returns before values_ is assigned, so the getters see an empty object and
 * need no error state. getInt and getBool look the key up through find and send a value of the
 * wrong type to mistyped, which logs it and hands back the caller's fallback.
 */
#include "engine/services/RemoteConfig.h"

#include <fmt/format.h>

#include <limits>

#include "engine/content/JsonFile.h"

namespace engine {

namespace fs = std::filesystem;

bool RemoteConfig::read(const fs::path& file, std::string& bytes, std::string& why) const {
    if (!readTextFile(file, bytes, &why, kMaxFileBytes)) return false;
    // The JSON reader stops at a NUL as at the end: whatever follows would be dropped unseen.
    if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
        why = fmt::format("not valid JSON (a NUL byte at offset {})", nul);
        return false;
    }
    return true;
}

RemoteConfig::RemoteConfig(const fs::path& file, Log& log) : log_(&log), source_(file.string()) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and fails with a
    // logged error in read instead of passing for an absent file.
    if (!fs::exists(fs::symlink_status(file, ec))) return;  // absent: the defaults, as when never answered
    std::string bytes, why;
    if (!read(file, bytes, why)) {
        log.error(fmt::format("remote config {}: {}; using the defaults", file.string(), why));
        return;
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        log.error(fmt::format("remote config {}: not valid JSON ({}); using the defaults", file.string(),
                              e.what()));
        return;
    }
    if (!parsed.is_object()) {
        log.error(
            fmt::format("remote config {}: expected a JSON object at the top, found {}; using the defaults",
                        file.string(), parsed.type_name()));
        return;
    }
    values_ = std::move(parsed);
}

RemoteConfig::RemoteConfig(nlohmann::json values) {
    if (values.is_object()) values_ = std::move(values);
}

const nlohmann::json* RemoteConfig::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool RemoteConfig::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::int32_t RemoteConfig::getInt(std::string_view key, std::int32_t fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    // The unsigned test comes first because is_number_integer is also true for unsigned values.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check; here it
    // exceeds 2147483647 and falls through to mistyped, as does 2.5, which matches neither branch.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(i);
    }
    return mistyped(key, *v, "a 32-bit integer", fallback);
}

bool RemoteConfig::getBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (!v) return fallback;
    return v->is_boolean() ? v->get<bool>() : mistyped(key, *v, "true or false", fallback);
}

template <class T>
T RemoteConfig::mistyped(std::string_view key, const nlohmann::json& value, const char* expected,
                         T fallback) const {
    // insert(...).second is true only for a key not yet in the set, which limits the log to one
    // line per key, shared by both getters. Without a log the key is not recorded at all.
    if (log_ && reported_.insert(std::string(key)).second)
        log_->error(fmt::format("remote config {}: \"{}\" is {}, expected {}; using the default {}", source_,
                                key, value.dump(), expected, fallback));
    return fallback;
}

}  // namespace engine
