#pragma once
// One game per data folder: a lock on a file in the folder, held for as long as the process
// lives. The operating system drops it when the process ends in any way (a crash or kill -9
// included), so no stale lock is ever left behind.
#include <filesystem>
#include <string>

namespace eng {

class DataDirLock {
  public:
    enum class Outcome {
        Acquired,       // this process now owns the folder
        HeldByAnother,  // another process holds it (`holder` says which, when known)
        Unavailable,    // no lock file can be made there (a read-only folder); nothing is locked
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::string holder;  // "pid N" of the other process, when it wrote one
        std::string error;
    };

    static constexpr const char* kFileName = "tidebreak.lock";

    // Takes the lock on `dataDir` (created if missing) for the rest of the process, or until
    // Release(). Taking it again for the same folder succeeds.
    static Result Acquire(const std::filesystem::path& dataDir);
    static void Release();
};

}  // namespace eng
