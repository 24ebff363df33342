#pragma once
// Standard Base64 (the RFC 4648 alphabet with "=" padding). Decoding is strict: only canonical
// text of whole four-character groups is accepted, so a damaged value is never half-read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
  public:
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    // Nothing when the text is not canonical Base64.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace engine
