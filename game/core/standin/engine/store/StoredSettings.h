#pragma once
// Stand-in: the boolean stored form (integer 1 or 0).
#include "engine/store/Store.h"

namespace engine::StoredSettings {

inline void setBool(Store& s, std::string_view key, bool v) { s.setInt(key, v ? 1 : 0); }
inline bool getBool(const Store& s, std::string_view key, bool def = false) {
    return s.getInt(key, def ? 1 : 0) == 1;
}

}  // namespace engine::StoredSettings
