#pragma once
// Safe references to objects and components: a Ref reads as empty once its target is destroyed,
// so code that asks "does the target still exist?" never follows a dangling pointer.
#include <memory>

namespace eng {

// Base of everything a Ref can point at. Owned through shared_ptr by the object registry.
class Object : public std::enable_shared_from_this<Object> {
  public:
    virtual ~Object() = default;
    // True once destruction has been requested (it happens at the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

  protected:
    friend class World;
    friend class GameObject;
    bool destroyPending_ = false;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: converting from a live pointer is the common case
        if (target) {
            weak_ = std::static_pointer_cast<const Object>(target->shared_from_this());
            raw_ = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return weak_.expired() ? nullptr : raw_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not waiting for end-of-frame destruction.
    bool Alive() const {
        T* t = Get();
        return t && !t->IsDestroyPending();
    }
    void Reset() {
        weak_.reset();
        raw_ = nullptr;
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace eng
