/*
 * Renames a damaged store file to a name stamped with the UTC time, then moves its companion files
 * to the same name plus their suffix. A target is taken only when the name and its companion names
 * are all free, because a POSIX rename silently replaces whatever is there. The result counts as
 * moved only once every existing companion has followed.
 */
#include "engine/store/MoveAside.h"

#include <fmt/format.h>

#include <array>
#include <ctime>
#include <system_error>

namespace eng {
namespace {

constexpr std::array<const char*, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.native() + suffix);
}

// Does anything (even a dangling link) already sit at this path?
bool Occupied(const std::filesystem::path& p) {
    std::error_code ec;
    auto status = std::filesystem::symlink_status(p, ec);
    return !ec && status.type() != std::filesystem::file_type::not_found;
}

// Checking the companions too stops an old "-wal" left beside a free main name from being
// overwritten or paired with the wrong file.
bool FreeWithCompanions(const std::filesystem::path& p) {
    if (Occupied(p)) return false;
    for (const char* suffix : kCompanions) {
        if (Occupied(WithSuffix(p, suffix))) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path DatedAsideName(const std::filesystem::path& file, int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return std::filesystem::path(file.native() + ".corrupt-" + stamp);
}

MoveAsideResult MoveAside(const std::filesystem::path& file, int64_t utcSeconds) {
    MoveAsideResult result;
    const std::filesystem::path base = DatedAsideName(file, utcSeconds);
    std::filesystem::path target = base;
    // If the base ending in "-030405" is taken, this tries "-030405-2", then "-030405-3".
    for (int n = 2; !FreeWithCompanions(target); ++n) {
        target = std::filesystem::path(fmt::format("{}-{}", base.native(), n));
    }
    result.target = target;

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        result.error =
            fmt::format("cannot rename {} to {}: {}", file.string(), target.string(), ec.message());
        return result;
    }
    for (const char* suffix : kCompanions) {
        const auto from = WithSuffix(file, suffix);
        // A companion need not exist, so a missing one is skipped rather than reported as a
        // failure.
        if (!Occupied(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), ec);
        if (ec) {
            result.error = fmt::format("moved {} to {} but cannot move {}: {}", file.string(),
                                       target.string(), from.string(), ec.message());
            return result;
        }
    }
    result.moved = true;
    return result;
}

}  // namespace eng
