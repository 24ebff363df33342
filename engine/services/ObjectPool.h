#pragma once
// A pool of reusable objects with the owner's create, get, release and destroy callbacks.
//
// - At construction `initialCapacity` objects are created and put to rest, each through the
//   release callback, so a pre-created object looks exactly like a returned one.
// - get() hands out the most recently rested object, or creates one when none rests; then the get
//   callback runs. When nothing can be created (no create callback, or it yields a null pointer)
//   the failure is logged and get() returns T{} without running the get callback.
// - release() puts an object to rest through the release callback; when `maxSize` objects already
//   rest, the object is handed to the destroy callback instead.
// - With the double-release check on, releasing an object that already rests is refused and
//   logged, and the callbacks do not run.
// - clear() destroys every resting object. The destructor runs no callbacks: the owner's objects
//   (a scene's, say) may already be gone by then.
// T is a small value type compared with ==, such as a pointer (SceneObject* or a component).
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ServiceLog.h"

namespace engine {

template <class T>
class ObjectPool {
  public:
    struct Callbacks {
        std::function<T()> create;
        std::function<void(T&)> onGet, onRelease, onDestroy;
    };
    struct Options {
        int initialCapacity = 10;
        int maxSize = 10000;
        bool collectionCheck = true;
        std::string name = "object pool";  // names the pool in log lines
        Log* log = nullptr;                // the current run's log when null
    };

    explicit ObjectPool(Callbacks callbacks, Options options = {})
        : callbacks_(std::move(callbacks)), options_(std::move(options)) {
        options_.maxSize = std::max(options_.maxSize, 1);
        const int initial = std::clamp(options_.initialCapacity, 0, options_.maxSize);
        resting_.reserve(static_cast<std::size_t>(initial));
        for (int i = 0; i < initial; ++i) {
            T item{};
            if (!make(item)) break;
            release(item);
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T get() {
        T item{};
        if (resting_.empty()) {
            if (!make(item)) return item;
        } else {
            item = resting_.back();
            resting_.pop_back();
        }
        if (callbacks_.onGet) callbacks_.onGet(item);
        return item;
    }

    // False when the object was refused (already resting); true when it rests or was destroyed.
    bool release(T item) {
        if (options_.collectionCheck && std::find(resting_.begin(), resting_.end(), item) != resting_.end()) {
            error(options_.name + ": refused to release an object that is already in the pool");
            return false;
        }
        if (callbacks_.onRelease) callbacks_.onRelease(item);
        if (countInactive() < options_.maxSize) {
            resting_.push_back(item);
        } else {
            destroy(item);
        }
        return true;
    }

    void clear() {
        std::vector<T> resting = std::exchange(resting_, {});
        for (T& item : resting) destroy(item);
    }

    int countInactive() const { return static_cast<int>(resting_.size()); }
    int countActive() const { return countAll_ - countInactive(); }
    int countAll() const { return countAll_; }
    int maxSize() const { return options_.maxSize; }

  private:
    static bool isNull(const T& item) {
        if constexpr (std::is_pointer_v<T>)
            return item == nullptr;
        else
            return false;
    }

    bool make(T& item) {
        if (!callbacks_.create) {
            error(options_.name + ": has no create callback");
            return false;
        }
        item = callbacks_.create();
        if (isNull(item)) {
            error(options_.name + ": the create callback made nothing");
            return false;
        }
        ++countAll_;
        return true;
    }

    void destroy(T& item) {
        --countAll_;
        if (callbacks_.onDestroy) callbacks_.onDestroy(item);
    }

    void error(const std::string& text) const { reportError(options_.log, text); }

    Callbacks callbacks_;
    Options options_;
    std::vector<T> resting_;
    int countAll_ = 0;
};

}  // namespace engine
