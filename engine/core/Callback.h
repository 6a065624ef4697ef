#pragma once
// A callable kept without a heap call: small ones (up to four pointers, such as a lambda holding
// a Ref and a value) live inside, larger ones in recycled memory (Pool.h). Move-only, otherwise
// used like std::function: empty by default, tests true when it holds something, and calling an
// empty one is a fault the caller avoids. Tweens and their callbacks are made per hit.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Pool.h"

namespace eng {

template <class Signature>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
  public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> &&
                                       std::is_invocable_r_v<R, D&, A...>>>
    Callback(F&& f) {  // NOLINT: built from any callable, as std::function is
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      std::is_same_v<D, std::function<R(A...)>>) {
            if (!f) return;
        }
        if constexpr (kFitsInside<D>) {
            target_ = ::new (static_cast<void*>(inside_)) D(std::forward<F>(f));
        } else {
            void* block = pool::Allocate(sizeof(D));
            target_ = ::new (block) D(std::forward<F>(f));
        }
        ops_ = &kOps<D>;
    }
    Callback(Callback&& o) noexcept { Take(o); }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            Reset();
            Take(o);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    R operator()(A... args) const { return ops_->call(target_, std::forward<A>(args)...); }
    explicit operator bool() const { return ops_ != nullptr; }
    bool operator==(std::nullptr_t) const { return ops_ == nullptr; }

    void Reset() {
        if (!ops_) return;
        const Ops* ops = std::exchange(ops_, nullptr);
        ops->destroy(std::exchange(target_, nullptr), inside_);
    }

  private:
    static constexpr std::size_t kInside = 4 * sizeof(void*);
    template <class D>
    static constexpr bool kFitsInside =
        sizeof(D) <= kInside &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    struct Ops {
        R (*call)(void*, A&&...);
        void (*destroy)(void* target, void* inside);
        // Moves an inside target into `inside` (null for one kept outside: the pointer moves).
        void* (*move)(void* target, void* inside);
    };
    template <class D>
    static constexpr Ops kOps{[](void* t, A&&... args) -> R {
                                  return std::invoke(*static_cast<D*>(t), std::forward<A>(args)...);
                              },
                              [](void* t, void*) {
                                  static_cast<D*>(t)->~D();
                                  if constexpr (!kFitsInside<D>) pool::Free(t, sizeof(D));
                              },
                              [](void* t, void* inside) -> void* {
                                  if constexpr (kFitsInside<D>) {
                                      D* moved = ::new (inside) D(std::move(*static_cast<D*>(t)));
                                      static_cast<D*>(t)->~D();
                                      return moved;
                                  } else {
                                      return t;
                                  }
                              }};

    void Take(Callback& o) noexcept {
        if (!o.ops_) return;
        ops_ = std::exchange(o.ops_, nullptr);
        target_ = ops_->move(std::exchange(o.target_, nullptr), inside_);
    }

    alignas(std::max_align_t) unsigned char inside_[kInside];
    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace eng
