#pragma once
// An authored curve: values at a few keys, straight lines between them, flat beyond the ends.
// Used for amounts that grow with a level (chest contents, card stat rows).
#include <algorithm>
#include <utility>
#include <vector>

namespace game {

class Curve {
  public:
    struct Key {
        float Time = 0;
        float Value = 0;
    };

    Curve() = default;
    // Keys are sorted by time.
    explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Key& a, const Key& b) { return a.Time < b.Time; });
    }
    static Curve Constant(float value) { return Curve({{0, value}}); }

    // 0 for a curve without keys.
    float Evaluate(float time) const {
        if (keys_.empty()) return 0;
        if (time <= keys_.front().Time) return keys_.front().Value;
        if (time >= keys_.back().Time) return keys_.back().Value;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Key& k) { return t < k.Time; });
        auto prev = next - 1;
        const float span = next->Time - prev->Time;
        if (span <= 0) return next->Value;
        const float t = (time - prev->Time) / span;
        return prev->Value + (next->Value - prev->Value) * t;
    }
    float operator()(float time) const { return Evaluate(time); }

    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

  private:
    std::vector<Key> keys_;
};

}  // namespace game
