/*
 * Keeps settings in one map whose values remember their type. The typed getters share one
 * template, while the setters overwrite whatever the key held, even a value of another type.
 * Contents last only as long as the object.
 */
#pragma once
// Stand-in: an in-memory key-value store with the saved-data API the game uses.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Service.h"

namespace engine {

class Store : public Service {
public:
    int getInt(std::string_view key, int def = 0) const { return get<int>(key, def); }
    float getFloat(std::string_view key, float def = 0) const { return get<float>(key, def); }
    std::string getString(std::string_view key, std::string def = "") const { return get<std::string>(key, def); }
    void setInt(std::string_view key, int v) { values_[std::string(key)] = v; }
    void setFloat(std::string_view key, float v) { values_[std::string(key)] = v; }
    void setString(std::string_view key, std::string v) { values_[std::string(key)] = std::move(v); }
    bool hasKey(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    void deleteKey(std::string_view key) { values_.erase(std::string(key)); }
    void deleteAll() { values_.clear(); }
    // Writes nothing; it counts the calls for saveCount and reports success.
    bool save() {
        ++saves_;
        return true;
    }
    int saveCount() const { return saves_; }

private:
    // Types are not converted: after setInt("x", 3), getFloat("x", 1) returns 1 although
    // hasKey("x") is true.
    template <class T>
    T get(std::string_view key, T def) const {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
    std::map<std::string, std::variant<int, float, std::string>> values_;
    int saves_ = 0;
};

}  // namespace engine
