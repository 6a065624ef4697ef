// The countdown texts of the chest slots: one value ("3h") or two ("1h 05min").
#include <fmt/format.h>

#include <cmath>

#include "game/chests/ChestsTimerManager.h"

namespace game {

namespace {

struct Parts {
    int64_t days, hours, minutes, seconds;  // hours 0-23, minutes and seconds 0-59
    int64_t totalSeconds;
};

Parts Split(ChestsTimerManager::TimeSpan t) {
    const int64_t total = std::max<int64_t>(t.count(), 0);
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60, total};
}

}  // namespace

ChestsTimerManager::TimeSpan ChestsTimerManager::MinutesToSpan(float minutes) {
    if (!std::isfinite(minutes)) return TimeSpan(0);
    // To the millisecond first, so 0.999999 of a second from float rounding is not lost.
    const double seconds = std::floor(static_cast<double>(minutes) * 60.0 + 0.0005);
    return TimeSpan(static_cast<int64_t>(seconds));
}

std::string ChestsTimerManager::SingleValueTimerString(TimeSpan t) {
    const Parts p = Split(t);
    if (p.totalSeconds >= 86400) return fmt::format("{}d", p.days);
    if (p.totalSeconds >= 3600) return fmt::format("{}h", p.totalSeconds / 3600);
    if (p.totalSeconds >= 60) return fmt::format("{}min", p.minutes);
    return fmt::format("{}s", p.seconds);
}

std::string ChestsTimerManager::DoubleValueTimerString(TimeSpan t) {
    const Parts p = Split(t);
    if (p.totalSeconds >= 86400) return fmt::format("{}d {:02}h", p.days, p.hours);
    if (p.totalSeconds >= 3600)
        return fmt::format("{}h {:02}min", p.totalSeconds / 3600, p.minutes);
    if (p.totalSeconds >= 60) return fmt::format("{}min {:02}s", p.minutes, p.seconds);
    return fmt::format("{}s", p.seconds);
}

std::string ChestsTimerManager::SingleValueTimerString(float minutes) {
    return SingleValueTimerString(MinutesToSpan(minutes));
}

std::string ChestsTimerManager::DoubleValueTimerString(float minutes) {
    return DoubleValueTimerString(MinutesToSpan(minutes));
}

}  // namespace game
