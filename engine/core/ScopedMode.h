#pragma once
// A mode that holds while any object of the type lives (nesting allowed), for work that is
// switched into a cheaper form for a stretch of code:
//
//   using Quiet = eng::ScopedMode<struct QuietTag>;
//   { Quiet quiet; Work(); }   // inside Work: if (Quiet::active()) ...

namespace eng {

template <class Tag>
class ScopedMode {
  public:
    ScopedMode() { ++depth_; }
    ~ScopedMode() { --depth_; }
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;
    static bool active() { return depth_ > 0; }

  private:
    // Per thread: work on a background thread (sounds made ahead) is not switched by a mode the
    // frame's thread holds.
    static inline thread_local int depth_ = 0;
};

}  // namespace eng
