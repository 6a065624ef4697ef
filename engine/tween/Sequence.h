#pragma once
// A timeline of tweens and callbacks played as one tween: it has its own delay, loops, ease (over
// the whole timeline), clock and callbacks, and can be nested in another sequence. Build it before
// it starts; once running its layout is fixed.
#include <memory>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/tween/Tween.h"

namespace eng {

class Sequence final : public Tween {
  public:
    Sequence();

    // Each returns false (and logs why) when the tween cannot be added: it is empty, already
    // running, finished or in another sequence, or this sequence has started. A nested tween's
    // delay shifts its place on the timeline; an endless nested tween plays once.
    bool Append(std::shared_ptr<Tween> tween);
    // At the same time as the tween added last.
    bool Join(std::shared_ptr<Tween> tween);
    bool Insert(float atTime, std::shared_ptr<Tween> tween);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(Callback<void()> fn);
    void InsertCallback(float atTime, Callback<void()> fn);

  protected:
    void Startup() override;
    void Apply(int loop, double progress, bool internalCallbacks) override;
    void Release() override;
    void SetRunOffset(int runs) override;
    int KillNested(const void* target, bool complete) override;
    bool HasNestedWith(const void* target) const override;

  private:
    struct Entry {
        std::shared_ptr<Tween> tween;  // null for a callback
        TweenCallback callback;
        double start = 0;
        double end = 0;
    };

    bool CanEdit() const;
    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Place(std::shared_ptr<Tween> tween, double at);
    void MoveTo(double from, double to, bool internalCallbacks);
    void Rewind();
    void PassOffsets();

    using Entries = std::vector<Entry, pool::Allocator<Entry>>;
    Entries entries_;
    double lastPlaced_ = 0;
    int pass_ = -1;       // the loop whose pass the children are in
    double cursor_ = -1;  // timeline position the children were last moved to; -1 before start
};

}  // namespace eng
