#pragma once
// The run's full log in a file: the previous run's file is kept beside it (PATH.1), every record
// is written as one whole line, and the file stops growing at `maxBytes` with a last line saying
// so, so a long session cannot fill the disk.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace eng {

class RunLogFile {
  public:
    static constexpr uint64_t kDefaultMaxBytes = 8ull << 20;

    explicit RunLogFile(const std::filesystem::path& path, uint64_t maxBytes = kDefaultMaxBytes);
    ~RunLogFile();
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    uint64_t BytesWritten() const { return written_; }
    static std::filesystem::path PreviousPath(const std::filesystem::path& path);

  private:
    void WriteLine(std::string_view line);
    std::FILE* file_ = nullptr;
    int sinkId_ = -1;
    uint64_t maxBytes_;
    uint64_t written_ = 0;
    bool full_ = false;
};

}  // namespace eng
