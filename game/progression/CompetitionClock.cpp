/*
 * Converts the competition's end between UTC seconds and local text, and judges it against a given
 * now. ParseLocal yields nothing for bad text, and Check and CountdownText accept that empty value
 * directly.
 */
#include "game/progression/CompetitionClock.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>

namespace game::competition {

std::string FormatLocal(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The tm structure counts years from 1900 and months from 0.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<int64_t> ParseLocal(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string copy(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // The field widths are upper limits, so %n also records how many characters were read: all 19
    // must be used. It does not count towards the 6 fields.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != 19)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        year < 1970 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime rolls 31 February over into March; such a text is not a date.
    if (local.tm_mday != day || local.tm_mon != month - 1) return std::nullopt;
    return static_cast<int64_t>(t);
}

Status Check(std::optional<int64_t> end, bool stored, int64_t now) {
    if (!stored) return Status::Missing;
    if (!end) return Status::Invalid;
    // The end second itself counts as ended. Exactly 604800 seconds left is still Running; 604801
    // is TooFarAhead.
    if (now >= *end) return Status::Ended;
    if (*end - now > kWeekSeconds) return Status::TooFarAhead;
    return Status::Running;
}

std::string CountdownText(std::optional<int64_t> end, int64_t now) {
    if (!end) return "Ends in: --d --h";
    const int64_t remaining = *end - now;
    if (remaining <= 0) return "Competition Ended";
    // Whole hours only, rounded down: 536400 seconds gives "6d 05h", and the last 59 minutes show
    // "0d 00h".
    return fmt::format("Ends in: {}d {:02}h", remaining / 86400, (remaining % 86400) / 3600);
}

}  // namespace game::competition
