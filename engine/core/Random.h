#pragma once
// The one seeded random generator of a run: the same seed gives the same game.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void reseed(std::uint32_t seed) { gen_.seed(seed); }

    // Integer in [a, b); a when the range is empty.
    int range(int a, int b) {
        if (b <= a) return a;
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(a + static_cast<std::int64_t>(next64() % span));
    }
    // Real in [a, b] (both ends reachable).
    float range(float a, float b) { return a + (b - a) * value(); }
    // Real in [0, 1].
    float value() { return static_cast<float>(gen_()) / static_cast<float>(std::mt19937::max()); }

  private:
    std::uint64_t next64() { return (static_cast<std::uint64_t>(gen_()) << 32) | gen_(); }
    std::mt19937 gen_;
};

}  // namespace engine
