#include "engine/services/RemoteConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <limits>

namespace engine {

RemoteConfig::RemoteConfig(const std::filesystem::path& file, Log& log) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // absent: the defaults, as when the service has never answered
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(in);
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
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(u)
                   : fallback;
    }
    if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(i)
                   : fallback;
    }
    return fallback;
}

bool RemoteConfig::getBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

}  // namespace engine
