#pragma once
// Multicast callback list. Subscribing or unsubscribing while the event is being raised is safe:
// a handler removed during a raise is not called afterwards in that raise, a handler added during a
// raise is first called by the next raise.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

using EventToken = int;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        EventToken token = ++lastToken_;
        entries_.push_back({token, std::make_shared<const Handler>(std::move(handler)), true});
        return token;
    }

    void Remove(EventToken token) {
        for (auto& entry : entries_) {
            if (entry.token == token) entry.alive = false;
        }
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& entry : entries_) entry.alive = false;
        if (raising_ == 0) Compact();
    }

    bool Empty() const {
        return std::none_of(entries_.begin(), entries_.end(), [](auto& e) { return e.alive; });
    }

    size_t Count() const {
        return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.alive; });
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();  // handlers added during the raise wait for the next
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive) continue;
            // Shared, not copied: the entry may move if the list grows, and copying a handler
            // that holds more than two pointers would allocate at every raise.
            std::shared_ptr<const Handler> handler = entries_[i].handler;
            (*handler)(args...);
        }
        if (--raising_ == 0) Compact();
    }

    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Entry {
        EventToken token;
        std::shared_ptr<const Handler> handler;
        bool alive;
    };

    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.alive; }),
                       entries_.end());
    }

    std::vector<Entry> entries_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
};

// Removes its subscription when destroyed; for members of components and screens.
class Subscription {
  public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        EventToken token = event.Add(std::move(handler));
        remove_ = [&event, token] { event.Remove(token); };
    }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (remove_) std::exchange(remove_, {})();
    }
    bool Active() const { return static_cast<bool>(remove_); }

  private:
    std::function<void()> remove_;
};

// A bundle of subscriptions released together (typically in OnDisable/OnDestroy).
class Subscriptions {
  public:
    template <class... Args>
    void Add(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        items_.emplace_back(event, std::move(handler));
    }
    void Clear() { items_.clear(); }
    size_t Size() const { return items_.size(); }

  private:
    std::vector<Subscription> items_;
};

}  // namespace eng
