/*
 * Draws random cards from the player's collection for the offer tiles, stores the draw in the
 * preferences and counts down to the next one. Init either restores the stored cards or draws new
 * ones, and Update calls it again once the countdown has passed zero. lastReset ties the two
 * together: Init sets it and Update measures from it. Until Init has run once, Update does
 * nothing. The separate day clock needs no stored state and works from UTC, whereas the deals
 * follow local midnight.
 */
#include "game/shop/ui/DailyDeals.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/cards/DeckManager.h"
#include "game/shop/PurchaseConfig.h"
#include "game/shop/ui/PurchaseElement.h"
#include "game/shop/ui/ShopNav.h"

namespace game {

namespace {

constexpr int64_t kDay = 86400;

// The whole text must be a number: "" and "12x" both fail, and so does "0". On failure the caller
// must not rely on `out`.
bool ParseDate(const std::string& text, int64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out != 0;
}

}  // namespace

int64_t DailyDealsView::LocalMidnight(int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // the day's own daylight-saving state
    return static_cast<int64_t>(std::mktime(&local));
}

std::string DailyDealsView::TimerText(int64_t secondsLeft) {
    return "New deals available in " + ToTimerString(secondsLeft);
}

void DailyDealsView::Init() {
    initialized_ = true;
    DeckManager* deck = DeckManager::Instance();
    std::vector<DeckCardInstance> candidates;
    if (deck) candidates = deck->GetAllCollectedCards();
    // Hides the deals for a small collection. A missing deck also ends here, because its candidate
    // list is empty, so the code below can use `deck` without a check.
    if (candidates.size() < 3) {
        gameObject().SetActive(false);
        return;
    }
    auto& store = eng::PreferencesStore::Get();
    const int64_t now = eng::WallClock::NowUtcSeconds();
    const int64_t today = LocalMidnight(now);
    int64_t stored = 0;
    // A missing or unreadable date counts as a draw made a day ago, which makes today later than
    // lastReset and forces a new draw.
    lastReset = ParseDate(store.GetString(kDateKey, ""), stored) ? stored : today - kDay;
    bool reroll = today > lastReset;

    // One tile without a usable stored card is enough to draw again for all of them, so the tiles'
    // cards come from the same draw.
    for (auto& tile : Purchases) {
        PurchaseElement* element = tile.Get();
        if (!element || !element->Config) continue;
        const std::string id = store.GetString(kCardKeyPrefix + element->Config->PlayerPref, "");
        if (auto card = id.empty() ? nullptr : deck->GetCardConfig(id)) {
            element->Config->SetCardConfig(card);
            element->Refresh();
        } else {
            reroll = true;  // a card that left the game, or never drawn
        }
    }

    if (reroll) {
        lastReset = today;
        store.SetString(kDateKey, std::to_string(today));
        for (auto& tile : Purchases) {
            PurchaseElement* element = tile.Get();
            if (!element || !element->Config) continue;
            // A new draw puts the offer on sale again, even if the previous card was bought.
            element->Config->SetAlreadyBought(false);
            const int index = eng::Random::Range(0, static_cast<int>(candidates.size()));
            const auto& card = candidates[static_cast<size_t>(index)].Config;
            store.SetString(kCardKeyPrefix + element->Config->PlayerPref, card->ID);
            element->Config->SetCardConfig(card);
            element->Refresh();
            // Removing the drawn card prevents repeats, but the last one stays so the range is
            // never empty: with three candidates, a fourth tile would repeat the third's card.
            // This comes last because `card` refers into the vector.
            if (candidates.size() > 1) candidates.erase(candidates.begin() + index);
        }
    }

    // The shop's dot depends on the first tile alone.
    PurchaseElement* first = Purchases.empty() ? nullptr : Purchases.front().Get();
    SetShopNotification(first && first->Config && !first->Config->AlreadyBought());
}

void DailyDealsView::Update() {
    if (!initialized_) return;
    // At exactly zero the timer is still shown; one second later Init decides whether to draw.
    const int64_t remaining = lastReset + kDay - eng::WallClock::NowUtcSeconds();
    if (remaining < 0) {
        Init();
        return;
    }
    if (eng::Text* timer = Timer.Get()) timer->setText(TimerText(remaining));
}

std::string FakeDayTimer::TimeLeftToday(int64_t utcSeconds) {
    // The double remainder keeps times before 1970 in range: -1 gives 86399, so 1 second is left.
    // At midnight itself the result would be a full day, which is turned into 00:00:00 below.
    int64_t left = kDay - ((utcSeconds % kDay) + kDay) % kDay;
    if (left == kDay) left = 0;
    return fmt::format("{:02}:{:02}:{:02}", left / 3600, (left % 3600) / 60, left % 60);
}

void FakeDayTimer::Update() {
    if (eng::Text* label = Label.Get())
        label->setText(TimeLeftToday(eng::WallClock::NowUtcSeconds()));
}

}  // namespace game
