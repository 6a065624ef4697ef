#pragma once
// The sheet a phone shows when an app asks to buy something: the product and its price, and the
// player's answer. On the desktop a dialog of the application stands in for it; tests and bots
// use the scripted sheet, which answers without showing anything.
#include <deque>
#include <functional>

#include "engine/services/StoreTypes.h"

namespace eng {

enum class SheetAnswer {
    Confirm,  // the player pays
    Cancel,   // the player closes the sheet
    Decline   // the payment is refused (card declined)
};

class PurchaseSheet {
  public:
    using AnswerHandler = std::function<void(SheetAnswer)>;
    virtual ~PurchaseSheet() = default;
    // Shows the sheet; `answer` must be called exactly once, now or in a later frame.
    virtual void Show(const StoreProduct& product, AnswerHandler answer) = 0;
};

// Answers each sheet at once: the queued answers in order, then the fallback answer.
class ScriptedPurchaseSheet : public PurchaseSheet {
  public:
    explicit ScriptedPurchaseSheet(SheetAnswer fallback = SheetAnswer::Confirm)
        : fallback_(fallback) {}
    void Queue(SheetAnswer answer) { queued_.push_back(answer); }
    void SetFallback(SheetAnswer answer) { fallback_ = answer; }
    int ShownCount() const { return shown_; }

    void Show(const StoreProduct&, AnswerHandler answer) override {
        ++shown_;
        SheetAnswer next = fallback_;
        if (!queued_.empty()) {
            next = queued_.front();
            queued_.pop_front();
        }
        if (answer) answer(next);
    }

  private:
    SheetAnswer fallback_;
    std::deque<SheetAnswer> queued_;
    int shown_ = 0;
};

}  // namespace eng
