/*
 * Answers lookups from two separate maps, one for integers and one for booleans, and returns the
 * caller's default for an unknown key. A key set as an integer therefore stays unknown to getBool.
 */
#pragma once
// Stand-in: remote values by key with defaults.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Service.h"

namespace engine {

class RemoteConfig : public Service {
public:
    int getInt(std::string_view key, int def) const {
        // find, unlike operator[], leaves the map unchanged when the key is absent.
        auto it = ints_.find(std::string(key));
        return it == ints_.end() ? def : it->second;
    }
    bool getBool(std::string_view key, bool def) const {
        auto it = bools_.find(std::string(key));
        return it == bools_.end() ? def : it->second;
    }
    void setInt(std::string k, int v) { ints_[std::move(k)] = v; }
    void setBool(std::string k, bool v) { bools_[std::move(k)] = v; }

private:
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
};

}  // namespace engine
