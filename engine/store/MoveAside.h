#pragma once
// Moving a damaged store file out of the way without losing or overwriting anything.
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

// "<file>.corrupt-YYYYMMDD-HHMMSS" for the given UTC time.
std::filesystem::path DatedAsideName(const std::filesystem::path& file, int64_t utcSeconds);

struct MoveAsideResult {
    bool moved = false;
    std::filesystem::path target;  // where the main file went
    std::string error;             // why it failed, when it did
};

// Renames `file` and its SQLite companions (-wal, -shm, -journal) to the dated name, adding "-2",
// "-3"... when a file of that name (or one of its companions) already exists. A companion left
// behind would be replayed into the fresh store, so a failure to move one is a failure.
MoveAsideResult MoveAside(const std::filesystem::path& file, int64_t utcSeconds);

}  // namespace eng
