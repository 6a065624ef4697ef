/*
 * Moves the wall clock by an offset kept in a text file and by a speed factor. Advance adds to the
 * file and does not touch the running clock; Install reads the file once and replaces the clock's
 * source, so a later Advance shows only after another Install.
 */
#include "game/chests/ChestClock.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

int64_t ChestClock::StoredOffset(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / kOffsetFile);
    if (!in) return 0;
    std::stringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    // Advance ends the file with a newline, and the parse below must consume the whole text:
    // "3600\n" gives 3600, while "12h" is rejected.
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    int64_t seconds = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
        eng::Log::Warning(
            fmt::format("{} does not hold a number of seconds; the clock is not moved",
                        (dataDir / kOffsetFile).string()));
        return 0;
    }
    return seconds;
}

bool ChestClock::Advance(const std::filesystem::path& dataDir, double minutes) {
    // Infinity and NaN have no whole-second value, so they are refused before rounding.
    if (!std::isfinite(minutes)) return false;
    // 1.5 minutes adds 90 s. An unreadable file counts as 0 and is overwritten.
    const int64_t offset = StoredOffset(dataDir) + static_cast<int64_t>(std::llround(minutes * 60));
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::ofstream out(dataDir / kOffsetFile, std::ios::trunc);
    out << offset << '\n';
    // Closed before the check so that a failed flush is caught too; a folder that could not be
    // created also ends up here.
    out.close();
    if (!out) {
        eng::Log::Error(fmt::format("Could not write {}", (dataDir / kOffsetFile).string()));
        return false;
    }
    return true;
}

void ChestClock::Install(const std::filesystem::path& dataDir, double speed) {
    const int64_t offset = StoredOffset(dataDir);
    if (offset == 0 && speed == 1) return;
    // Back to the default source first, or a second Install would read the already moved time and
    // add the offset twice.
    eng::WallClock::SetSource({});
    const int64_t start = eng::WallClock::NowUtcSeconds();
    const double startGame = eng::Time::unscaledTime();
    eng::WallClock::SetSource([start, startGame, offset, speed] {
        const double gameSeconds = eng::Time::unscaledTime() - startGame;
        // With offset 600 and speed 60, ten seconds of game time read as start + 1200.
        return start + offset + static_cast<int64_t>(gameSeconds * speed);
    });
    eng::Log::Info(fmt::format("Wall clock moved {} s, running {}x with the game", offset, speed));
}

}  // namespace game
