/*
 * Reads and replaces small whole files so that an interrupted write leaves the old contents in
 * place. A write goes to a sibling ".tmp" file, is flushed to disk and then takes the real name by
 * rename; a failure before that removes the temporary file and reports the reason. A file whose
 * contents the caller finds damaged can be renamed out of the way. Nothing is kept between calls.
 */
#include "engine/services/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Time.h"

namespace eng {

namespace {

// Reads errno, so it has to run before any close or unlink, which may overwrite it.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A bare file name has an empty parent path, which stands for the current folder here.
bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> DurableFile::Read(const std::filesystem::path& file,
                                             std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (error) *error = "missing";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = Errno("cannot open " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DurableFile::Write(const std::filesystem::path& file, std::string_view contents,
                        std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Same folder as the target, hence normally the same file system, which rename needs to swap
    // the name in one step.
    const std::filesystem::path temp = file.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        if (error) *error = Errno("cannot create " + temp.string());
        return false;
    }
    const char* data = contents.data();
    size_t left = contents.size();
    // write may accept only part of the data: of 10 bytes with 4 taken, the next round starts at
    // byte 4 with 6 left.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = Errno("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a power loss could leave the final name on
    // incomplete contents.
    if (::fsync(fd) != 0) {
        if (error) *error = Errno("cannot sync " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        if (error) *error = Errno("cannot replace " + file.string());
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is synced.
    SyncFolder(file.parent_path());
    return true;
}

std::filesystem::path DurableFile::MoveAside(const std::filesystem::path& file) {
    const std::string base =
        file.string() + ".corrupt-" + std::to_string(WallClock::NowUtcSeconds());
    std::filesystem::path target = base;
    std::error_code ec;
    // A name already taken in the same second gets "-2", then "-3" and so on. An empty path tells
    // the caller that the move failed.
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    return ec ? std::filesystem::path{} : target;
}

}  // namespace eng
