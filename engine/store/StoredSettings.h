#pragma once
// Booleans and pairs of floats in the store, in the game's stored forms:
// - a boolean is the integer 1 (true) or 0 (false); it reads true only when the integer is exactly 1;
// - a pair of floats is a string: the standard Base64 of 9 bytes, a type byte 0 (a list of floats)
//   then x and y as little-endian IEEE-754 singles, whatever the host's byte order.
// A pair value that cannot be read (not Base64, a byte count that is not 1 + 4n, a type byte other
// than 0, fewer than two floats, or a key holding another type) logs an error and reads as (0, 0).
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/math/Vec.h"
#include "engine/store/Store.h"

namespace engine {

class StoredSettings {
  public:
    static void setBool(Store& store, std::string_view key, bool value);
    static bool getBool(const Store& store, std::string_view key, bool fallback = false);

    static void setVector2(Store& store, std::string_view key, Vec2 value);
    // The fallback when the key is absent; errors go to log.
    static Vec2 getVector2(const Store& store, std::string_view key, Log& log, Vec2 fallback = {});

    // The stored text of a pair, and its reading (the what names the value in an error line).
    static std::string encodeVector2(Vec2 value);
    static Vec2 decodeVector2(std::string_view text, Log& log, std::string_view what);
};

}  // namespace engine
