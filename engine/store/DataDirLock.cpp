#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace eng {
namespace {

int g_fd = -1;
std::filesystem::path g_dir;

std::string ReadHolder(int fd) {
    char buffer[64] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir) {
    Result result;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto folder = std::filesystem::weakly_canonical(dataDir, ec);
    if (g_fd >= 0 && folder == g_dir) {
        result.outcome = Outcome::Acquired;
        return result;
    }
    Release();
    const auto file = dataDir / kFileName;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    // flock belongs to the open file, not to the process's name for it: the kernel drops it with
    // the last descriptor, which a killed process cannot keep.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        result.holder = ReadHolder(fd);
        close(fd);
        if (err == EWOULDBLOCK) {
            result.outcome = Outcome::HeldByAnother;
        } else {
            result.error = std::strerror(err);
        }
        return result;
    }
    const std::string pid = "pid " + std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    g_fd = fd;
    g_dir = folder;
    result.outcome = Outcome::Acquired;
    return result;
}

void DataDirLock::Release() {
    if (g_fd < 0) return;
    close(g_fd);  // drops the lock; the file stays, an unlocked file means nothing
    g_fd = -1;
    g_dir.clear();
}

}  // namespace eng
