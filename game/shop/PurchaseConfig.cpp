/*
 * Reads and writes an offer's bought flag in the preferences store, and holds the two helpers that
 * format countdowns and pre-discount prices for the offer kinds. DoPurchase does nothing here;
 * each kind overrides it.
 */
#include "game/shop/PurchaseConfig.h"

#include <fmt/format.h>

#include "engine/store/PreferencesStore.h"

namespace game {

bool PurchaseConfig::AlreadyBought() const {
    return !PlayerPref.empty() && eng::PreferencesStore::Get().GetInt(PlayerPref, 0) == 1;
}

void PurchaseConfig::SetAlreadyBought(bool bought) {
    if (PlayerPref.empty()) return;
    eng::PreferencesStore::Get().SetInt(PlayerPref, bought ? 1 : 0);
}

void PurchaseConfig::DoPurchase(Callback, Callback, const std::string&) {}

std::string ToTimerString(long long seconds, bool ignoreSeconds) {
    if (seconds < 0) seconds = 0;
    constexpr long long kMinute = 60, kHour = 3600, kDay = 86400;
    // "More than one day" etc.: a span of exactly one day still reads in hours.
    if (seconds > kDay) return fmt::format("{}d {:02}h", seconds / kDay, (seconds % kDay) / kHour);
    // The limits are strict, so without ignoreSeconds 3600 s reads "60min 00s" and 60 s reads
    // "60s". With it, 59 s reads "0h 00min".
    if (seconds > kHour || ignoreSeconds)
        return fmt::format("{}h {:02}min", seconds / kHour, (seconds % kHour) / kMinute);
    if (seconds > kMinute) return fmt::format("{}min {:02}s", seconds / kMinute, seconds % kMinute);
    return fmt::format("{}s", seconds);
}

int PriceBeforeDiscount(int price, int percentOff) {
    // 100 % would divide by zero below. Otherwise 75 at 25 % gives 75 / 0.75 = 100.
    if (percentOff == 100) return price;
    const float before =
        static_cast<float>(price) / (1.0f - static_cast<float>(percentOff) / 100.0f);
    return static_cast<int>(before);
}

}  // namespace game
