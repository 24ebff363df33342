#pragma once
// Bookkeeping of trigger contacts between physics steps: which collider pairs overlap, and what
// each step's overlaps mean (begin, continue, end). Pairs are ordered by the colliders'
// registration order, so events come out in the same order on every run.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

enum class TriggerPhase { Begin, Continue, End };

struct TriggerEvent {
    TriggerPhase phase;
    Handle<Collider> a, b;
    bool toldA = false, toldB = false;  // End: whether each side had been told of the contact
};

class TriggerTracker {
  public:
    // Takes this step's overlapping pairs (any order, duplicates allowed) and returns the events.
    std::vector<TriggerEvent> update(const std::vector<std::pair<Collider*, Collider*>>& overlaps);
    // Removes every live pair of `c`; returns them as End events with `c` as `a`.
    std::vector<TriggerEvent> take(const Collider& c);
    // Whether the pair is live, and whether side `x` of it has been told it began.
    bool contains(const Collider& x, const Collider& y) const;
    bool told(const Collider& x, const Collider& y) const;
    void markTold(const Collider& x, const Collider& y);
    std::size_t size() const { return live_.size(); }
    void clear() { live_.clear(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Entry {
        Handle<Collider> a, b;  // a has the lower serial
        bool toldA = false, toldB = false;
    };
    static Key keyOf(const Collider& x, const Collider& y);

    std::map<Key, Entry> live_;
};

}  // namespace engine
