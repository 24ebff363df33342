/*
 * Compares each step's overlapping pairs with live_, the contacts still open, and reports the
 * differences as events. Keys are built from registration serials, so a pair is the same contact
 * whichever way round it is given. The told flags are set through markTold during delivery and
 * copied into End events, so the receiver of those events can tell who heard of the beginning.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

// The lower serial goes first: colliders 7 and 3 give {3, 7} in either order.
TriggerTracker::Key TriggerTracker::keyOf(const Collider& x, const Collider& y) {
    std::uint64_t sx = x.physicsSlot().serial, sy = y.physicsSlot().serial;
    return sx < sy ? Key{sx, sy} : Key{sy, sx};
}

std::vector<TriggerEvent> TriggerTracker::update(
    const std::vector<std::pair<Collider*, Collider*>>& overlaps) {
    std::map<Key, std::pair<Collider*, Collider*>> now;
    for (auto [x, y] : overlaps) {
        if (x->physicsSlot().serial > y->physicsSlot().serial) std::swap(x, y);
        // emplace leaves an existing key alone, which is how duplicate pairs collapse into one.
        now.emplace(keyOf(*x, *y), std::pair{x, y});
    }
    std::vector<TriggerEvent> events;
    // Both maps are ordered by key: one merge pass finds what began, continued and ended.
    auto live = live_.begin();
    auto cur = now.begin();
    // With (1,2) and (1,4) live and (1,4) and (2,3) overlapping now, the pass yields End for
    // (1,2), Continue for (1,4) and Begin for (2,3).
    while (live != live_.end() || cur != now.end()) {
        if (cur == now.end() || (live != live_.end() && live->first < cur->first)) {
            events.push_back(
                {TriggerPhase::End, live->second.a, live->second.b, live->second.toldA, live->second.toldB});
            live = live_.erase(live);
        } else if (live == live_.end() || cur->first < live->first) {
            auto [x, y] = cur->second;
            // The new entry lands just before `live`, which stays valid, so this pass doesn't meet
            // it again as an old contact.
            live_.emplace_hint(live, cur->first, Entry{x, y});
            events.push_back({TriggerPhase::Begin, x, y});
            ++cur;
        } else {
            events.push_back({TriggerPhase::Continue, live->second.a, live->second.b});
            ++live;
            ++cur;
        }
    }
    // Ends first, then begins and continues in pair order: a pair that ended and one that began
    // in the same step read as leaving one volume before entering the next.
    std::stable_partition(events.begin(), events.end(),
                          [](const TriggerEvent& e) { return e.phase == TriggerPhase::End; });
    return events;
}

std::vector<TriggerEvent> TriggerTracker::take(const Collider& c) {
    std::vector<TriggerEvent> out;
    for (auto it = live_.begin(); it != live_.end();) {
        Entry& e = it->second;
        if (e.a == &c) {
            out.push_back({TriggerPhase::End, e.a, e.b, e.toldA, e.toldB});
        } else if (e.b == &c) {
            // The flags swap along with the colliders, so toldA still belongs to `c`.
            out.push_back({TriggerPhase::End, e.b, e.a, e.toldB, e.toldA});
        } else {
            ++it;
            continue;
        }
        it = live_.erase(it);
    }
    return out;
}

bool TriggerTracker::contains(const Collider& x, const Collider& y) const {
    return live_.count(keyOf(x, y)) != 0;
}

bool TriggerTracker::told(const Collider& x, const Collider& y) const {
    auto it = live_.find(keyOf(x, y));
    if (it == live_.end()) return false;
    return it->second.a == &x ? it->second.toldA : it->second.toldB;
}

void TriggerTracker::markTold(const Collider& x, const Collider& y) {
    auto it = live_.find(keyOf(x, y));
    // A contact that has already ended is not brought back.
    if (it == live_.end()) return;
    (it->second.a == &x ? it->second.toldA : it->second.toldB) = true;
}

}  // namespace engine
