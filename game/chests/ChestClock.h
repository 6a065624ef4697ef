#pragma once
// The wall clock the chest timers read, moved for trying and testing the timers:
//   - an offset kept in the save folder ("clock-offset", whole seconds), as if the device's clock
//     had been set forward: `--advance-clock MINUTES` adds to it, and every later run in that
//     folder keeps it, so "close the game, move time on, reopen" can be tried;
//   - a speed for long headless runs (`--clock-speed X`): every second of simulated time moves
//     the wall clock X seconds, so a long autoplay run sees its chests unlock.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace game {

class ChestClock {
  public:
    static constexpr const char* kOffsetFile = "clock-offset";

    // The offset stored in `dataDir` (0 when none or unreadable).
    static int64_t StoredOffset(const std::filesystem::path& dataDir);
    // Adds `minutes` (may be negative) to the stored offset; false when it cannot be written.
    static bool Advance(const std::filesystem::path& dataDir, double minutes);
    // Installs the wall clock: the real time at the call + the stored offset + the unscaled game
    // time since the call × speed.
    // Nothing is installed when both are neutral.
    static void Install(const std::filesystem::path& dataDir, double speed = 1);
};

}  // namespace game
