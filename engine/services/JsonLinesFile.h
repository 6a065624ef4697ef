#pragma once
// An append-only file of one JSON record a line (the local analytics file).
//
// Each line reaches the file whole or not at all: it is written with a single append, and a write
// the disk cuts short is taken back. A torn last line left by a crash or power loss is cut off
// when the file is opened (and logged), so the next line never merges into it. Lines the disk
// refuses wait in memory (up to a limit) and go out first once it takes them again; the log says
// once when writing fails and once when it works again.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace eng {

class JsonLinesFile {
  public:
    static constexpr size_t kMaxWaitingLines = 10000;

    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~JsonLinesFile() { Close(); }
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `line` holds no newline; one is added.
    void Append(std::string line);
    // Tries the waiting lines once more, then closes the file.
    void Close();

    const std::filesystem::path& path() const { return file_; }
    size_t waiting() const { return waiting_.size(); }

  private:
    bool Open();
    void CutTornTail();
    bool WriteWhole(const std::string& line);
    void WriteWaiting();
    void Failed(const std::string& reason, bool placeIsReadOnly);

    std::filesystem::path file_;
    int fd_ = -1;
    bool failing_ = false;
    bool readOnly_ = false;  // the last failure came from a read-only place
    std::deque<std::string> waiting_;
    size_t dropped_ = 0;
};

}  // namespace eng
