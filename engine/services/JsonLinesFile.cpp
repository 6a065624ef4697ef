/*
 * Appends text lines to a file and holds back those that cannot be written. Append opens the file
 * on first need and writes directly while no older line is waiting; otherwise the new line joins
 * the queue and the queue is retried from its front, so the order is kept. Opening also repairs
 * the end of the file before anything is added. The descriptor, the queue and the failing flag are
 * shared by these steps, and Close makes a last attempt and then logs how many lines were lost.
 */
#include "engine/services/JsonLinesFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

bool ReadOnlyError(int err) {
    return err == EROFS || err == EACCES || err == EPERM;
}

}  // namespace

void JsonLinesFile::Append(std::string line) {
    line += '\n';
    // A line may not overtake older ones, so it queues even if the disk works again. Past the
    // limit the oldest line is given up and counted for the report in Close.
    if (!waiting_.empty() || !Open()) {
        waiting_.push_back(std::move(line));
        if (waiting_.size() > kMaxWaitingLines) {
            waiting_.pop_front();
            ++dropped_;
        }
        WriteWaiting();
        return;
    }
    if (!WriteWhole(line)) waiting_.push_back(std::move(line));
}

void JsonLinesFile::Close() {
    WriteWaiting();
    if (!waiting_.empty() || dropped_ > 0) {
        const std::string message = fmt::format("[Analytics] {} events could not be written to {}",
                                                waiting_.size() + dropped_, file_.string());
        if (readOnly_) {
            Log::Info(message);  // expected in a read-only folder, and said at start
        } else {
            Log::Warning(message);
        }
        waiting_.clear();
        dropped_ = 0;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool JsonLinesFile::Open() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Reading is needed by CutTornTail, and append mode makes the next write land at the new end
    // after a truncation.
    fd_ = open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        const int err = errno;
        Failed(std::strerror(err), ReadOnlyError(err));
        return false;
    }
    CutTornTail();
    return true;
}

// Keeps everything up to the last newline. In a 5000-byte file the first block starts at 904; a
// newline at index 100 of it gives keep = 904 + 100 + 1 = 1005. Without a newline, keep stays 0
// and the file is emptied.
void JsonLinesFile::CutTornTail() {
    struct stat st {};
    if (fstat(fd_, &st) != 0 || st.st_size == 0) return;
    char last = 0;
    if (pread(fd_, &last, 1, st.st_size - 1) != 1 || last == '\n') return;
    // Find the end of the last whole line, reading backwards a block at a time.
    off_t keep = 0;
    std::vector<char> block(4096);
    const auto blockSize = static_cast<off_t>(block.size());
    for (off_t end = st.st_size; end > 0 && keep == 0;) {
        const off_t start = end > blockSize ? end - blockSize : 0;
        const ssize_t n = pread(fd_, block.data(), static_cast<size_t>(end - start), start);
        if (n <= 0) return;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (block[static_cast<size_t>(i)] == '\n') {
                keep = start + i + 1;
                break;
            }
        }
        end = start;
    }
    if (ftruncate(fd_, keep) != 0) {
        Log::Error(fmt::format("[Analytics] {} ends in a torn line that cannot be cut off: {}",
                               file_.string(), std::strerror(errno)));
        return;
    }
    Log::Warning(fmt::format(
        "[Analytics] {}: cut off a torn last line ({} bytes) left by an interrupted run",
        file_.string(), st.st_size - keep));
}

bool JsonLinesFile::WriteWhole(const std::string& line) {
    struct stat st {};
    // Remembers the size to return to after a short write; -1 means it is unknown and nothing is
    // truncated.
    const off_t before = fstat(fd_, &st) == 0 ? st.st_size : -1;
    ssize_t n = -1;
    do {
        n = write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(line.size())) {
        if (failing_) {
            Log::Info(fmt::format("[Analytics] events are written to {} again", file_.string()));
        }
        failing_ = false;
        return true;
    }
    // A short write sets no errno, so it is reported as a full disk.
    const int err = n < 0 ? errno : ENOSPC;
    // Take back the part that went in, so the file never holds half a line.
    if (n > 0 && before >= 0 && ftruncate(fd_, before) != 0) {
        Log::Error(fmt::format("[Analytics] cannot take back a part-written line in {}: {}",
                               file_.string(), std::strerror(errno)));
    }
    Failed(std::strerror(err), ReadOnlyError(err));
    return false;
}

void JsonLinesFile::WriteWaiting() {
    if (waiting_.empty() || !Open()) return;
    while (!waiting_.empty() && WriteWhole(waiting_.front())) waiting_.pop_front();
}

void JsonLinesFile::Failed(const std::string& reason, bool placeIsReadOnly) {
    // Only the first failure of a streak is logged and sets readOnly_; a successful WriteWhole
    // ends the streak.
    if (failing_) return;
    failing_ = true;
    readOnly_ = placeIsReadOnly;
    const std::string message =
        fmt::format("[Analytics] events cannot be written to {} ({}); they wait in memory",
                    file_.string(), reason);
    // In a read-only data folder the store already said that nothing will be saved.
    if (placeIsReadOnly) {
        Log::Info(message);
    } else {
        Log::Error(message);
    }
}

}  // namespace eng
