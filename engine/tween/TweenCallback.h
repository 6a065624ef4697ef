#pragma once
// A tween callback that may be replaced or cleared while it is running (a callback that sets a new
// callback on its own tween must not destroy the function it is executing).
#include <functional>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/Pool.h"

namespace eng {

class TweenCallback {
  public:
    TweenCallback() = default;
    TweenCallback(Callback<void()> fn) {  // NOLINT: built from any callable
        if (fn) fn_ = pool::MakeShared<const Callback<void()>>(std::move(fn));
    }
    void operator()() const {
        if (!fn_) return;
        auto keep = fn_;
        (*keep)();
    }
    explicit operator bool() const { return fn_ != nullptr; }
    void Reset() { fn_.reset(); }

  private:
    std::shared_ptr<const Callback<void()>> fn_;
};

}  // namespace eng
