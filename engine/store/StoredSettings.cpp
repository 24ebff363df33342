/*
 * Turns booleans and float pairs into the integers and strings a Store keeps, and back. A pair
 * becomes bytes, then Base64 text; decodeVector2 retraces that path and checks the bytes in stages
 * before readFloat indexes them. Bad pair data ends in a log line and a zero pair.
 */
#include "engine/store/StoredSettings.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/store/Base64.h"

namespace engine {

namespace {

constexpr std::uint8_t kFloatListType = 0;

// Shifts the low byte out first, so the host's byte order plays no part: 1.0f, bits 0x3F800000,
// goes out as 00 00 80 3F.
void putFloat(std::vector<std::uint8_t>& out, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// Does no bounds check: the caller must know that at + 3 is still inside bytes.
float readFloat(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes[at + k]) << (8 * k);
    return std::bit_cast<float>(bits);
}

}  // namespace

void StoredSettings::setBool(Store& store, std::string_view key, bool value) {
    store.setInt(key, value ? 1 : 0);
}

bool StoredSettings::getBool(const Store& store, std::string_view key, bool fallback) {
    return store.getInt(key, fallback ? 1 : 0) == 1;
}

std::string StoredSettings::encodeVector2(Vec2 value) {
    std::vector<std::uint8_t> bytes{kFloatListType};
    putFloat(bytes, value.x);
    putFloat(bytes, value.y);
    return Base64::encode(bytes);
}

Vec2 StoredSettings::decodeVector2(std::string_view text, Log& log, std::string_view what) {
    const auto bytes = Base64::decode(text);
    if (!bytes) {
        log.error(fmt::format("stored pair {}: \"{}\" is not Base64; read as (0, 0)", what, text));
        return {};
    }
    // The empty test has to come first: size() - 1 would wrap around on an empty vector, and there
    // would be no element 0 to read.
    if (bytes->empty() || (bytes->size() - 1) % 4 != 0 || (*bytes)[0] != kFloatListType) {
        log.error(fmt::format("stored pair {}: {} bytes with type {} is not a list of floats; read as (0, 0)",
                              what, bytes->size(), bytes->empty() ? -1 : int((*bytes)[0])));
        return {};
    }
    // One or five bytes pass the test above with zero or one float. A longer list, such as 13
    // bytes, is accepted and its first two floats are used.
    if (bytes->size() < 9) {
        log.error(fmt::format("stored pair {}: holds {} float(s), two are needed; read as (0, 0)", what,
                              (bytes->size() - 1) / 4));
        return {};
    }
    return {readFloat(*bytes, 1), readFloat(*bytes, 5)};
}

void StoredSettings::setVector2(Store& store, std::string_view key, Vec2 value) {
    store.setString(key, encodeVector2(value));
}

Vec2 StoredSettings::getVector2(const Store& store, std::string_view key, Log& log, Vec2 fallback) {
    if (!store.hasKey(key)) return fallback;
    const auto text = store.findString(key);
    if (!text) {
        log.error(fmt::format("stored pair {}: the key holds a number, not a pair; read as (0, 0)", key));
        return {};
    }
    return decodeVector2(*text, log, key);
}

}  // namespace engine
