#pragma once
// Remote configuration values, integers and booleans by key, read once from a JSON object file
// ("remote_config.json" in the save folder, or a file given on the command line). An absent file
// means the defaults; a file that cannot be used (not a regular file, unreadable, larger than
// kMaxFileBytes, not JSON, not an object) logs one error and means the defaults; a key of another
// type (a boolean for an integer, 2.5 for an integer, 1 for a boolean, a number outside the 32-bit
// range) reads as the default and logs one error the first time it is read.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace engine {

class RemoteConfig : public Service {
  public:
    static constexpr const char* kFileName = "remote_config.json";
    // A few keys fit in far less; anything larger is not a config.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // No file: every read yields its default.
    RemoteConfig() = default;
    RemoteConfig(const std::filesystem::path& file, Log& log);
    // Values given directly (tests, the automation protocol); a non-object means no values.
    explicit RemoteConfig(nlohmann::json values);

    std::int32_t getInt(std::string_view key, std::int32_t fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    bool hasKey(std::string_view key) const;
    // Values set by hand (tests, tools) over what the file gave.
    void setInt(std::string_view key, std::int32_t value) { values_[std::string(key)] = value; }
    void setBool(std::string_view key, bool value) { values_[std::string(key)] = value; }

  private:
    const nlohmann::json* find(std::string_view key) const;
    bool read(const std::filesystem::path& file, std::string& bytes, std::string& why) const;
    // The fallback, and a log line the first time a key is read as a type it does not hold.
    template <class T>
    T mistyped(std::string_view key, const nlohmann::json& value, const char* expected, T fallback) const;

    nlohmann::json values_ = nlohmann::json::object();
    Log* log_ = nullptr;
    std::string source_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
