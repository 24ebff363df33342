#pragma once
// A typed multicast event. Subscribing twice adds the handler twice; unsubscribing something that
// was never subscribed does nothing. Raising calls a snapshot of the subscribers in subscription
// order, so handlers may subscribe or unsubscribe while it runs; a handler whose owner (a scene
// object or component) has been destroyed is skipped and dropped.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Id = std::uint64_t;

    // A free handler; keep the id to unsubscribe.
    Id subscribe(std::function<void(Args...)> fn) { return add(nullptr, {}, std::move(fn)); }

    // A member handler of a Referable owner (a component): skipped once the owner is destroyed.
    template <class C>
    Id subscribe(C* owner, void (C::*method)(Args...)) {
        return add(owner, keyOf(method), [owner, method](Args... a) { (owner->*method)(a...); });
    }

    void unsubscribe(Id id) {
        for (auto it = subs_.begin(); it != subs_.end(); ++it)
            if (it->id == id) {
                subs_.erase(it);
                return;
            }
    }

    // Removes the most recent matching subscription, if any.
    template <class C>
    void unsubscribe(C* owner, void (C::*method)(Args...)) {
        Key k = keyOf(method);
        for (auto it = subs_.rbegin(); it != subs_.rend(); ++it)
            if (it->owner == static_cast<const void*>(owner) && it->key == k) {
                subs_.erase(std::next(it).base());
                return;
            }
    }

    void raise(Args... args) {
        if (subs_.empty()) return;
        auto snapshot = subs_;
        bool dead = false;
        for (auto& s : snapshot) {
            if (s.token && !s.token->target) {
                dead = true;
                continue;
            }
            s.fn(args...);
        }
        if (dead) dropDead();
    }

    std::size_t subscriberCount() const { return subs_.size(); }
    void clear() { subs_.clear(); }

  private:
    struct Key {
        unsigned char bytes[16] = {};
        bool operator==(const Key& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Sub {
        Id id;
        const void* owner;
        std::shared_ptr<LifetimeToken> token;
        Key key;
        std::function<void(Args...)> fn;
    };

    template <class M>
    static Key keyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes));
        Key k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    template <class C>
    Id add(C* owner, Key key, std::function<void(Args...)> fn) {
        std::shared_ptr<LifetimeToken> token;
        if constexpr (std::is_base_of_v<Referable, C>) {
            if (owner) token = owner->lifetimeToken();
        }
        subs_.push_back({++nextId_, owner, std::move(token), key, std::move(fn)});
        return nextId_;
    }
    Id add(std::nullptr_t, Key key, std::function<void(Args...)> fn) {
        subs_.push_back({++nextId_, nullptr, nullptr, key, std::move(fn)});
        return nextId_;
    }

    void dropDead() {
        std::erase_if(subs_, [](const Sub& s) { return s.token && !s.token->target; });
    }

    std::vector<Sub> subs_;
    Id nextId_ = 0;
};

}  // namespace engine
