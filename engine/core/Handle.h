#pragma once
// Weak references to scene objects, components and assets. A Referable owns a small lifetime
// token; a Handle shares the token and reads absent once the target has been destroyed, so no
// raw pointer to a scene object is ever kept across frames.
#include <memory>

namespace engine {

class Referable;

struct LifetimeToken {
    Referable* target;
};

class Referable {
  public:
    Referable() : token_(std::make_shared<LifetimeToken>(LifetimeToken{this})) {}
    // A copy is a new identity: handles to the original never see the copy.
    Referable(const Referable&) : Referable() {}
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable() { token_->target = nullptr; }

    const std::shared_ptr<LifetimeToken>& lifetimeToken() const { return token_; }

  protected:
    // Called when the target is destroyed but its memory lives on until the end of the frame.
    void expireHandles() { token_->target = nullptr; }

  private:
    std::shared_ptr<LifetimeToken> token_;
};

// Untyped part of a handle, used by the type registry to remap references when cloning.
class HandleBase {
  public:
    HandleBase() = default;
    explicit HandleBase(const Referable* r) : token_(r ? r->lifetimeToken() : nullptr) {}
    Referable* raw() const { return token_ ? token_->target : nullptr; }
    explicit operator bool() const { return raw() != nullptr; }
    void reset(const Referable* r = nullptr) { token_ = r ? r->lifetimeToken() : nullptr; }
    // True when the handle was set to something (even if that target has since died).
    bool wasSet() const { return token_ != nullptr; }

  private:
    std::shared_ptr<LifetimeToken> token_;
};

template <class T>
class Handle : public HandleBase {
  public:
    using element_type = T;
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* t) : HandleBase(t) {}  // NOLINT: handles are made from pointers freely
    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Handle& o) const { return raw() == o.raw(); }
    bool operator==(const T* p) const { return raw() == static_cast<const Referable*>(p); }
};

}  // namespace engine
