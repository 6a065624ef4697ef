#pragma once
// The daily deals: three card offers whose cards are drawn again each day from the player's
// collection (three different cards whenever the player has three), with a countdown to the next
// draw; and the shop's "time left today" clock.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class PurchaseElement;

class DailyDealsView : public eng::Component {
  public:
    static constexpr const char* kDateKey = "OB_Daily_DATE";
    static constexpr const char* kCardKeyPrefix = "OB_Daily_ID_";

    eng::Ref<eng::Text> Timer;
    std::vector<eng::Ref<PurchaseElement>> Purchases;
    int64_t lastReset = 0;  // local midnight of the last draw, in UTC seconds

    // At the shop's first frame and whenever the deals run out: draws the cards when the day
    // changed or a stored card is gone, else shows the stored ones.
    void Init();

    // "New deals available in 5h 07min"; the time until the next draw.
    static std::string TimerText(int64_t secondsLeft);
    // The local midnight that starts the day of `utcSeconds`.
    static int64_t LocalMidnight(int64_t utcSeconds);

  protected:
    void Update() override;

  private:
    bool initialized_ = false;
};

// Hours, minutes and seconds until the next midnight in UTC: "07:04:09".
class FakeDayTimer : public eng::Component {
  public:
    eng::Ref<eng::Text> Label;
    static std::string TimeLeftToday(int64_t utcSeconds);

  protected:
    void Update() override;
};

}  // namespace game
