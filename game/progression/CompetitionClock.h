#pragma once
// The weekly competition's end time: stored as local date-and-time text ("2026-12-31 18:05:00"),
// compared against the wall clock, and shown as a countdown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::competition {

inline constexpr int64_t kWeekSeconds = 7 * 24 * 3600;

// Local time of a UTC instant as "yyyy-MM-dd HH:mm:ss".
std::string FormatLocal(int64_t utcSeconds);
// The UTC instant of such a text, or nothing when it is not a valid date and time.
std::optional<int64_t> ParseLocal(std::string_view text);

// What the ladder does with a stored end at start-up.
enum class Status {
    Missing,     // nothing stored: a new week
    Invalid,     // not a date: a new week
    Running,     // counting down
    Ended,       // the end has passed: a new week
    TooFarAhead  // more than a week left (the clock was set back): a new week
};
Status Check(std::optional<int64_t> end, bool stored, int64_t now);

// "Ends in: 6d 05h", "Competition Ended", or "Ends in: --d --h" without a readable end.
std::string CountdownText(std::optional<int64_t> end, int64_t now);

}  // namespace game::competition
